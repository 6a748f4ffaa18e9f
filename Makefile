# The README's two commands: `make run` and `make test`. Both install what is missing first.
BUILD     ?= build
SAN_BUILD ?= build-san
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX    ?= /usr/local

.PHONY: all deps build run install test sanitize clang-core fuzz bench clean

all: build

deps:
	@./scripts/deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Runs Tarvex in ./workspace, made on the first run as a copy of the default workspace. The
# launcher gives Tarvex the terminal, so a Ctrl+C during the session never interrupts make.
run: build
	@scripts/run-tarvex $(BUILD)

# Installs the program, the default workspace, the help page and the manual page under PREFIX.
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTARVEX_SANITIZE=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

# The core library built with clang, so clang-only breaks show up before the fuzz build.
clang-core: deps
	@CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Debug -DTARVEX_TESTS=OFF >/dev/null
	@cmake --build build-clang -j $(JOBS) --target tarvex_core

# Builds the benchmarks and installs the peers they are compared with.
# A short libFuzzer run of every target (clang with the sanitizers).
fuzz: deps
	@tests/fuzz/run_fuzz.sh 60

bench: deps
	@./scripts/deps.sh bench
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVEX_BENCH=ON -DTARVEX_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) build-clang build-bench build-fuzz
