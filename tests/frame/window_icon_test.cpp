// The window's icon is the project's 32-pixel icon, pixel for pixel.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "frame/platform/window_icon.h"

TEST(WindowIcon, TableMatchesTheInstalledIcon) {
    // The icon is read from the source tree, so the test needs SHORTWAY_SOURCE_DIR to name the
    // directory that holds dist/icons.
    std::string png = std::string(SHORTWAY_SOURCE_DIR) + "/dist/icons/shortway-32.png";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, png.c_str())) << png;
    // Setting the format after begin_read makes libpng convert whatever the file stores into 4
    // bytes per pixel, so the buffer lines up byte for byte with window_icon_rgba.
    image.format = PNG_FORMAT_RGBA;
    ASSERT_EQ(image.width, (unsigned)window_icon_size);
    ASSERT_EQ(image.height, (unsigned)window_icon_size);
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    ASSERT_EQ(pixels.size(), sizeof window_icon_rgba);
    int differing = 0, opaque = 0;
    // Every differing byte is counted rather than stopping at the first, so a failure shows how
    // far the table is off.
    for (size_t i = 0; i < pixels.size(); i++) differing += pixels[i] != window_icon_rgba[i];
    // Starting at 3 and stepping by 4 visits only the alpha bytes, and 255 there means fully
    // opaque; more than 32*32/2 = 512 such pixels are required.
    for (size_t i = 3; i < pixels.size(); i += 4) opaque += window_icon_rgba[i] == 255;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(opaque, 32 * 32 / 2);  // the globe fills most of the square
}
