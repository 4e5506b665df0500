# make run         installs what running needs, builds and starts Quorbel
# make test        installs what the tests need, builds and runs every test, then the core and
#                  window tests once more built with AddressSanitizer and UBSan
# make bench       runs the benchmarks and writes docs/performance.md
# make fuzz        fuzzes the project reader, the unit reader and the unit reader on inputs
#                  grown to large units (FUZZ_SECONDS in all, default 240, a third each),
#                  compiles many random generated units and the units of many randomly
#                  edited entry texts
# make package     builds the Debian package in build/
# make screenshot  writes docs/main-window.png
# make windows       builds Qt for Windows once (into a cache outside the tree), then Quorbel
#                    for Windows: build-windows/Quorbel-<version>-win64.zip and -setup.exe
# make windows-test  runs the core, document and window tests for Windows under Wine, then
#                    installs the setup program into a scratch Wine prefix, starts it, writes
#                    docs/main-window-windows.png and uninstalls it
#
# Each target has a build folder of its own, so that none reconfigures another's.
BUILD_DIR ?= build
TEST_DIR ?= build-test
BENCH_DIR ?= build-bench
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
WINDOWS_DIR ?= build-windows
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 240
FUZZ_RANDOM_UNITS ?= 10000
FUZZ_RANDOM_EDITS ?= 10000
# Warnings fail the build in CI.
WERROR ?= $(if $(CI),ON,OFF)

# The sanitizer build is unoptimised: it compiles much faster, and its tests are short.
SANITIZE_BUILD_TYPE ?= Debug
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR)

# A sanitizer report fails the test that caused it.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all build run test test-sanitize bench fuzz package screenshot windows windows-test \
	clean

all: build

# Each target installs only the group of packages it needs and configures the tree for it.
build:
	./scripts/install-deps run
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) -DBUILD_TESTING=OFF -DQUORBEL_BUILD_BENCH=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/src/ui/Quorbel

test:
	./scripts/install-deps test
	cmake -S . -B $(TEST_DIR) $(CMAKE_FLAGS) -DBUILD_TESTING=ON -DQUORBEL_BUILD_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest -j $(JOBS) --output-on-failure
	$(MAKE) test-sanitize

test-sanitize:
	./scripts/install-deps test
	cmake -S . -B $(SANITIZE_DIR) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=$(SANITIZE_BUILD_TYPE) \
		-DBUILD_TESTING=ON -DQUORBEL_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen $(SANITIZER_ENV) ctest -j $(JOBS) \
		--output-on-failure

bench:
	./scripts/install-deps bench
	cmake -S . -B $(BENCH_DIR) $(CMAKE_FLAGS) -DBUILD_TESTING=OFF -DQUORBEL_BUILD_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	./scripts/bench-report $(BENCH_DIR) docs/performance.md

# The random units are compiled by the generator tests of the test build, configured as
# make test configures it.
fuzz:
	./scripts/install-deps fuzz
	cmake -S . -B $(TEST_DIR) $(CMAKE_FLAGS) -DBUILD_TESTING=ON -DQUORBEL_BUILD_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS) --target generator_tests
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DQUORBEL_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target project_reader_fuzzer unit_reader_fuzzer \
		unit_reader_large_fuzzer
	./scripts/fuzz-reader $(FUZZ_DIR)/tests/fuzz/project_reader_fuzzer $$(($(FUZZ_SECONDS) / 3))
	./scripts/fuzz-reader $(FUZZ_DIR)/tests/fuzz/unit_reader_fuzzer \
		$$(($(FUZZ_SECONDS) / 3)) $(CURDIR)/tests/fuzz/unit \
		$(CURDIR)/tests/fuzz/unit/unit.dict $(CURDIR)/tests/pascal/units
	./scripts/fuzz-reader $(FUZZ_DIR)/tests/fuzz/unit_reader_large_fuzzer \
		$$(($(FUZZ_SECONDS) - 2 * ($(FUZZ_SECONDS) / 3))) $(CURDIR)/tests/fuzz/unit \
		$(CURDIR)/tests/fuzz/unit/unit.dict $(CURDIR)/tests/pascal/units
	QT_QPA_PLATFORM=offscreen QUORBEL_RANDOM_UNITS=$(FUZZ_RANDOM_UNITS) \
		QUORBEL_RANDOM_EDITS=$(FUZZ_RANDOM_EDITS) QUORBEL_RANDOM_SEED=$$(date +%s) \
		./$(TEST_DIR)/tests/generator/generator_tests --gtest_filter='RandomModels*:RandomEdits*'

package: build
	cd $(BUILD_DIR) && cpack -G DEB

screenshot: build
	./$(BUILD_DIR)/tools/quorbel_screenshot docs/main-window.png

windows:
	./scripts/install-deps windows
	./scripts/build-windows $(WINDOWS_DIR)

windows-test: windows
	./scripts/test-windows $(WINDOWS_DIR)

# The Qt build for Windows stays in its cache: it is made once per machine.
clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR) $(BENCH_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(WINDOWS_DIR)
