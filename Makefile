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

# The touch run's store, made afresh each time so that it starts at the level's start; its script
# is over after this many frames (tests/integration/DemoRunTest.cpp runs it as long).
TOUCH_PREFS = build/demo-touch-prefs.json
TOUCH_FRAMES = 1200

# The command line and what it links, not the tests and benchmarks. The keyboard run keeps its
# saved state in the user's store (a second `make play` continues from the checkpoint); the touch
# run has a store of its own.
play: configure
	@cmake --build build -j $(JOBS) --target lantern
	@echo "The demo with the keyboard and the mouse:"
	@./build/lantern run demo --input assets/scenes/demo.input
	@echo
	@echo "The demo with the touch controls:"
	@rm -f $(TOUCH_PREFS)
	@./build/lantern run demo --input assets/scenes/demo-touch.input --prefs $(TOUCH_PREFS) --frames $(TOUCH_FRAMES)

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
