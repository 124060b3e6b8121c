# The two commands of the README: `make play` and `make test`.
PRESET ?= default
JOBS ?= $(shell nproc)

.PHONY: play test build configure deps clean

play: build
	./build/$(PRESET)/app/pirouette play

test: build
	ctest --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

configure: deps
	cmake --preset $(PRESET) >/dev/null

deps:
	@scripts/install-deps

clean:
	rm -rf build
