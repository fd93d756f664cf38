# The two commands of the README: `make run` plays, `make test` runs every test.
# Both install what is missing first.

.PHONY: all deps configure build run test package bench test-asan fuzz format clean web serve pot

# Ninja starts no new compile while the machine's load is above this, so several builds sharing
# one machine do not run it out of memory; a build that has the machine to itself never reaches it.
LOAD_LIMIT ?= $(shell echo $$(( $$(nproc) * 3 / 2 + 2 )))

all: build

deps:
	@scripts/install-deps

build/release/build.ninja: CMakeLists.txt CMakePresets.json
	cmake --preset release

configure: deps build/release/build.ninja

build: configure
	cmake --build --preset release -- -l $(LOAD_LIMIT)

run: build
	./build/release/stratum

test: build web
	ctest --preset release

# The translators' template, assets/locale/stratum.pot, from the messages of the sources; then
# each catalogue takes the new messages (to translate) and drops the gone ones.
pot:
	scripts/make-pot
	for po in assets/locale/*.po; do msgmerge --quiet --update --backup=none --no-wrap "$$po" assets/locale/stratum.pot; done

# A Debian package of the game in build/release, installable with apt or dpkg.
package: build
	cd build/release && cpack

# The game in a phone's browser (README: "Play on a phone"): the site in build/web/site.
web: deps
	LOAD_LIMIT=$(LOAD_LIMIT) scripts/web-build

# Serves the site on this machine only; SERVE_ADDRESS=0.0.0.0 lets a phone on the same network in.
SERVE_ADDRESS ?= 127.0.0.1
SERVE_PORT ?= 8080
serve: web
	python3 -m http.server --bind $(SERVE_ADDRESS) --directory build/web/site $(SERVE_PORT)

bench: build
	@for b in $$(find build/release/bench -maxdepth 1 -type f -executable | sort); do \
		echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -- -l $(LOAD_LIMIT)
	ctest --preset asan

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -- -l $(LOAD_LIMIT)

format:
	@find engine game app tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
