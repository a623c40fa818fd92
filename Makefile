# make run  - install what is missing, build (Release) and start ShortWay
# make test - install what is missing, build with sanitizers, run every test
# make web  - build the program for a web page into build/web (emscripten)
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: run test deps build build-test bench clean web web-deps

run: build
	$(RELEASE_DIR)/shortway $(ARGS)

test: build-test
	cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS)

deps:
	@./tools/install-deps.sh

build: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DSHORTWAY_BENCH=ON
	cmake --build $(RELEASE_DIR) -j $(JOBS)

build-test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHORTWAY_SANITIZE=ON -DSHORTWAY_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)

WEB_JOBS ?= 4
EMSCRIPTEN_TOOLCHAIN ?= /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

web-deps:
	@./tools/install-deps.sh web

# emscripten's JavaScript optimizer finds acorn through NODE_PATH.
web: web-deps
	NODE_PATH=/usr/share/nodejs cmake -S web -B build/web-obj -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_TOOLCHAIN_FILE=$(EMSCRIPTEN_TOOLCHAIN)
	NODE_PATH=/usr/share/nodejs cmake --build build/web-obj -j $(WEB_JOBS)

bench: build
	@for b in $(RELEASE_DIR)/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
