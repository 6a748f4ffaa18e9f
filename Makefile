# The README's two commands are `make run` and `make test`; the other targets are for checks
# and measurements. Every target that builds installs what is missing first.
#   make test WERROR=ON    every compiler warning an error (.ci/run does this)
#   make test JOBS=3       at most three compile and test jobs at a time
# The nested builds of CMake's Makefiles print no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

BUILD     ?= build
SAN_BUILD ?= build-san
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
WERROR    ?= OFF
PREFIX    ?= /usr/local

.PHONY: all deps build run install package test sanitize clang-core fuzz bench clean

# The default: the same as build.
all: build

# Installs with apt-get the compilers, tools and libraries the build lacks (scripts/deps.sh).
deps:
	@./scripts/deps.sh

# Configures and builds the program and the tests in $(BUILD), optimised (Release).
build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTARVEX_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Runs Tarvex in ./workspace, made on the first run as a copy of the default workspace. The
# launcher gives Tarvex the terminal, so a Ctrl+C during the session never interrupts make.
run: build
	@scripts/run-tarvex $(BUILD)

# Installs the program, the default workspace, the help page and the manual page under PREFIX.
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# Builds the Debian package of the release program, $(BUILD)/tarvex_VERSION_ARCH.deb: what
# `make install` installs, under /usr, with the dependencies of the libraries it links.
package: build
	@cd $(BUILD) && cpack -G DEB

# Builds, then runs every test: unit tests, transcripts, the terminal checks, the include
# layers and the replay of the saved fuzz inputs.
test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, in $(SAN_BUILD).
sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTARVEX_SANITIZE=ON -DTARVEX_WERROR=$(WERROR) >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

# The core library built with clang, so clang-only breaks show up before the fuzz build.
clang-core: deps
	@CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Debug -DTARVEX_TESTS=OFF -DTARVEX_WERROR=$(WERROR) >/dev/null
	@cmake --build build-clang -j $(JOBS) --target tarvex_core

# A short libFuzzer run of every target (clang with the sanitizers), about three minutes.
fuzz: deps
	@TARVEX_WERROR=$(WERROR) tests/fuzz/run_fuzz.sh 60

# Builds the benchmarks and installs the peers they are compared with.
bench: deps
	@./scripts/deps.sh bench
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVEX_BENCH=ON -DTARVEX_TESTS=OFF -DTARVEX_WERROR=$(WERROR) >/dev/null
	@cmake --build build-bench -j $(JOBS)

# Removes every build directory.
clean:
	rm -rf $(BUILD) $(SAN_BUILD) build-clang build-bench build-fuzz
