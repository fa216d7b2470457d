# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
# Sub-makes of the build stay quiet about the folders they enter.
MAKEFLAGS += --no-print-directory
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DLANTERN_WERROR=ON
endif

.PHONY: setup configure build play test test-asan bench fuzz fuzz-run clean

setup:
	@./scripts/setup

configure: setup
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build build -j $(JOBS)

# The command line and what it links, not the tests and benchmarks.
play: configure
	@cmake --build build -j $(JOBS) --target lantern
	@./build/lantern run demo --input assets/scenes/demo.input

test: build
	@cd build && ctest --output-on-failure -j $(JOBS)

test-asan: setup
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLANTERN_SANITIZE=ON -DLANTERN_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: build
	@./scripts/setup bench
	@./build/lantern_bench

# The fuzzers alone (fuzz/): the tests are not built in build-fuzz.
fuzz: setup
	@CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANTERN_FUZZ=ON -DLANTERN_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers

# Each fuzzer for SECONDS seconds, FUZZ_JOBS at a time; one line each of what it ran and found.
SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz-run: fuzz
	@./fuzz/run.sh $(SECONDS) $(FUZZ_JOBS)

clean:
	@rm -rf build build-asan build-fuzz
