# make run    installs what is missing, builds and starts Quorbel
# make test   installs what is missing, builds and runs every test
# make bench  builds and runs the benchmarks
# make screenshot  writes docs/main-window.png
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench screenshot clean

all: build

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/src/ui/Quorbel

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

bench: build
	./$(BUILD_DIR)/bench/quorbel_bench

screenshot: build
	./$(BUILD_DIR)/tools/quorbel_screenshot docs/main-window.png

clean:
	rm -rf $(BUILD_DIR)
