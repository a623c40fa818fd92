# make run     - install what is missing, build the program alone (Release) and
#                start it in the per-user data folder
# make start   - start the last Release build so, without building
# make test    - install what is missing (with the test tools), build with
#                sanitizers, run every test
# make accept  - write every scenario's reference snapshots and files anew
#                from the sanitizer build (after a meant change of them)
# make bench   - build and run the benchmarks and the window's measurements
# make install - install under PREFIX (default /usr/local), honouring DESTDIR
# make web     - build the program for a web page into build/web (emscripten)
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
BENCH_DIR := build/bench
PREFIX ?= /usr/local

.PHONY: run start test accept deps deps-package deps-test configure-release build build-test bench install package clean web web-deps

# The launcher starts in the folder make was started from (the invoking
# shell's PWD, which make -C leaves as it was), so a city file in ARGS is
# found relative to it. The program's own status 1 (quit at the title
# screen) is a normal end.
define start_launcher
	@launcher="$(abspath $(RELEASE_DIR))/shortway-launcher"; cd "$(or $(PWD),$(CURDIR))" 2>/dev/null || cd "$(CURDIR)"; \
	    status=0; "$$launcher" $(ARGS) || status=$$?; \
	    [ $$status -le 1 ] || { echo "shortway ended with status $$status" >&2; exit $$status; }
endef

run: build
	$(start_launcher)

# The last Release build, without building.
start:
	$(start_launcher)

test: build-test
	cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS)

accept: build-test
	JOBS=$(JOBS) ./tools/accept-scenarios.sh $(TEST_DIR)

deps:
	@./tools/install-deps.sh

deps-package:
	@./tools/install-deps.sh package

deps-test:
	@./tools/install-deps.sh test

configure-release: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DSHORTWAY_TESTS=OFF -DSHORTWAY_BENCH=OFF

build: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target shortway

build-test: deps-test
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHORTWAY_SANITIZE=ON -DSHORTWAY_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)

bench: deps-test
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DSHORTWAY_TESTS=OFF -DSHORTWAY_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench_*; do echo "== $$b"; $$b || exit 1; done
	@m=$(BENCH_DIR)/tests/xwindow/measure_window; echo "== $$m: the window through an X server"; \
	    if [ -x $$m ]; then $$m || exit 1; else echo "not built (no Xlib/libXtst)"; fi

install: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)"

package: deps-package configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	cd $(RELEASE_DIR) && cpack -G DEB

WEB_JOBS ?= 4
EMSCRIPTEN_TOOLCHAIN ?= /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

web-deps:
	@./tools/install-deps.sh web

# emscripten's JavaScript optimizer finds acorn through NODE_PATH.
web: web-deps
	NODE_PATH=/usr/share/nodejs cmake -S web -B build/web-obj -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_TOOLCHAIN_FILE=$(EMSCRIPTEN_TOOLCHAIN)
	NODE_PATH=/usr/share/nodejs cmake --build build/web-obj -j $(WEB_JOBS)

clean:
	rm -rf build
