# The two commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The sanitizer build has a folder and a compiler of its own.
SANITIZER_BUILD ?= build-sanitizers
SANITIZER_CXX ?= clang++

.PHONY: run test deps configure build clean check-sanitizers

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMBRIN_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zembrin
	@$(BUILD)/zembrin

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Everything built with AddressSanitizer and UndefinedBehaviorSanitizer, the
# whole suite run with leak detection, then each parser fuzzer for 30 s.
check-sanitizers:
	@bash scripts/install-deps sanitizers
	@cmake -S . -B $(SANITIZER_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=$(SANITIZER_CXX) \
		-DZEMBRIN_SANITIZE=ON -DZEMBRIN_BENCHMARKS=OFF -DZEMBRIN_WERROR=ON >/dev/null
	@cmake --build $(SANITIZER_BUILD) -j $(JOBS)
	@cd $(SANITIZER_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(SANITIZER_BUILD)
