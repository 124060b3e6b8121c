# The two commands of the README: `make play` and `make test`.
PRESET ?= default
JOBS ?= $(shell nproc)

.PHONY: play test build configure deps clean balance level-maps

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

deps:
	@scripts/install-deps

clean:
	rm -rf build
