#include "reports/printing.h"

void toggle_formfeed() {}
