# The two commands of the README: `make run` plays, `make test` runs every test.
# Both install what is missing first.

.PHONY: all deps configure build run test bench test-asan fuzz format clean

all: build

deps:
	@scripts/install-deps

build/release/build.ninja: CMakeLists.txt CMakePresets.json
	cmake --preset release

configure: deps build/release/build.ninja

build: configure
	cmake --build --preset release

run: build
	./build/release/stratum

test: build
	ctest --preset release

bench: build
	@for b in $$(find build/release/bench -maxdepth 1 -type f -executable | sort); do \
		echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz

format:
	@find engine game app tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
