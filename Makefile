BUILD_DIR ?= build
JOBS ?= $(shell nproc)
SANITIZED_DIR ?= $(BUILD_DIR)/sanitized
# GCC's undefined leaves out float-cast-overflow: a double converted out of an integer's range.
SANITIZE_FLAGS = -fsanitize=address,undefined,float-cast-overflow -fno-sanitize=vptr \
	-fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer

.PHONY: all deps configure build program test kernel-sanitized run bench clean

all: build

deps:
	./scripts/install-deps.sh

configure:
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
		cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; \
	fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The program folder alone: the program, its libraries and data, no test or benchmark.
program: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target program_folder

test: deps build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory kernel-sanitized

# The kernel tests and the calendar's kernel binding again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (no Qt code). Configured each time, so that a change of the flags
# reaches a sanitized tree built before.
kernel-sanitized:
	cmake -S . -B $(SANITIZED_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_C_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" > /dev/null
	cmake --build $(SANITIZED_DIR) -j $(JOBS) --target kernel_tests calendar_core_tests
	cd $(SANITIZED_DIR)/tests/kernel && ctest --output-on-failure -j $(JOBS)
	cd $(SANITIZED_DIR)/tests/calendar && ctest --output-on-failure -j $(JOBS) -E _NOT_BUILT

run: deps program
	$(BUILD_DIR)/dist/selvarin

# Fails when any benchmark fails, after running them all.
bench: deps build
	@failed=""; for b in $(BUILD_DIR)/bench/bench_*; do \
		if [ -x "$$b" ] && ! "$$b"; then failed="$$failed $$(basename $$b)"; fi; \
	done; \
	if [ -n "$$failed" ]; then echo "failed benchmarks:$$failed"; exit 1; fi

clean:
	rm -rf $(BUILD_DIR)
