# make run  - install what is missing, build (Release) and start ShortWay
# make test - install what is missing, build with sanitizers, run every test
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: run test deps build build-test bench clean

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

bench: build
	@for b in $(RELEASE_DIR)/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
