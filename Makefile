# make play    build and play the story from the first level to the game end
# make test    build and run every test: plainly (g++), then under the address
#              and undefined-behaviour sanitizers with the fuzz targets for a
#              bounded time (clang), then the tests where threads meet under
#              the thread sanitizer (clang)
# make bench   build the benchmarks in release mode and run them
# make serve   build, then serve the game to a browser at the printed address
#              (npm ci in web/ puts the page's three.js among its files)
# make format  format the C++ sources as .clang-format says
# make schemas write the content's JSON Schemas after a change of types
#
# Each build is a preset of CMakePresets.json (build/<preset>), built by Ninja.

PACKAGES := cmake make g++ pkg-config ninja-build ccache libsqlite3-dev nlohmann-json3-dev libcli11-dev \
            libedit-dev libvalijson-dev libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev \
            libcpp-httplib-dev chromium $(if $(shell command -v npm),,nodejs npm) \
            libcurl4-openssl-dev libpng-dev libturbojpeg0-dev zlib1g-dev librecast-dev slurm-wlm munge libmimalloc-dev
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_QUIET := --log-level=WARNING
SANITIZER_OPTIONS := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: play test bench serve deps format schemas

deps:
	@scripts/install-deps $(PACKAGES)

play: deps
	@cmake --preset release $(CMAKE_QUIET)
	@cmake --build --preset release -j$(JOBS)
	build/release/app/frostline play $(ARGS)

test: deps
	@cd web && npm ci --no-audit --no-fund --loglevel=error
	@cmake --preset test $(CMAKE_QUIET)
	@cmake --build --preset test -j$(JOBS)
	ctest --preset test -j$(JOBS)
	@cmake --preset sanitize $(CMAKE_QUIET)
	@cmake --build --preset sanitize -j$(JOBS)
	$(SANITIZER_OPTIONS) ctest --preset sanitize -j$(JOBS)
	@cmake --preset tsan $(CMAKE_QUIET)
	@cmake --build --preset tsan -j$(JOBS)
	ctest --preset tsan -j$(JOBS)

bench: deps
	@cmake --preset bench $(CMAKE_QUIET)
	@cmake --build --preset bench -j$(JOBS)
	taskset -c 1 build/bench/bench/frame_dispatch_bench
	taskset -c 1 build/bench/bench/sequence_bench
	build/bench/bench/story_bench
	taskset -c 1 build/bench/bench/scaling_bench
	taskset -c 1 build/bench/bench/navigation_bench
	taskset -c 1 build/bench/bench/process_start_bench
	bench/sweep_throughput.sh build/bench/app/frostline
	@cd web && npm ci --no-audit --no-fund --loglevel=error
	node bench/view3d_frame_time.mjs build/bench/app/frostline

serve: deps
	@cd web && npm ci --no-audit --no-fund --loglevel=error
	@cmake --preset release $(CMAKE_QUIET)
	@cmake --build --preset release -j$(JOBS)
	build/release/app/frostline serve $(ARGS)

format:
	@scripts/install-deps clang-format
	clang-format -i $$(git ls-files '*.cpp' '*.h')

schemas: deps
	@cmake --preset release $(CMAKE_QUIET)
	@cmake --build --preset release -j$(JOBS)
	build/release/app/frostline schema --out content/schemas
