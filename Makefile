# The two commands of the README: `make play` and `make test`; the browser build is
# `make web`, served by `make web-serve` and tested by `make test-web`.
PRESET ?= default
JOBS ?= $(shell nproc)

.PHONY: play test build configure deps clean balance level-maps gallery web web-deps \
	web-serve test-web fuzz

play: build
	./build/$(PRESET)/app/pirouette play

test: build
	ctest --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

configure: deps
	cmake --preset $(PRESET) >/dev/null

# The balance report of the shipped levels with its charts, and their maps from above.
balance: build
	scripts/balance ./build/$(PRESET)/app/pirouette docs/balance

level-maps: build
	scripts/level-maps ./build/$(PRESET)/app/pirouette docs/levels

# Every fuzz target of tests/fuzz for FUZZ_SECONDS each (clang's libFuzzer, preset fuzz).
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	scripts/fuzz build/fuzz $(FUZZ_SECONDS)

# Every screen drawn from its scenario, for looking at the game without playing it.
gallery: build
	scripts/gallery ./build/$(PRESET)/app/pirouette docs/gallery

deps:
	@scripts/install-deps

clean:
	rm -rf build

# The browser build: build/web holds index.html, pirouette.js, .wasm and .data.
WEB_DEPS := build/web-deps
WEB_BUILD := build/web-cmake
export NODE_PATH := /usr/share/nodejs

web-deps:
	@scripts/install-deps --web
	@scripts/web/build-deps $(WEB_DEPS)

web: web-deps
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DPIROUETTE_WEB_DEPS=$(abspath $(WEB_DEPS))/prefix >/dev/null
	cmake --build $(WEB_BUILD) -j $(JOBS) --target pirouette
	@mkdir -p build/web
	cp $(WEB_BUILD)/web/index.html $(WEB_BUILD)/web/pirouette.js $(WEB_BUILD)/web/pirouette.wasm \
	  $(WEB_BUILD)/web/pirouette.data build/web/

# ADDRESS=0.0.0.0 lets a phone on the same network open the game.
ADDRESS ?= 127.0.0.1
PORT ?= 8080
web-serve: web
	scripts/web/serve build/web --address $(ADDRESS) --port $(PORT)

test-web: web
	scripts/web/browser-test build/web --out build/web-test
