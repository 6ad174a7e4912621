# make play   build and play the story from the first level to the game end
# make test   build and run every test, plainly and under the sanitizers, and
#             the fuzz targets for a bounded time (clang)
# make bench  build the benchmarks in release mode and run them
# make serve  build, then serve the game to a browser at the printed address

PACKAGES := cmake make g++ pkg-config libsqlite3-dev nlohmann-json3-dev libcli11-dev \
            libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev \
            libcpp-httplib-dev chromium $(if $(shell command -v npm),,nodejs npm) \
            libcurl4-openssl-dev libstb-dev
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_QUIET := -Wno-dev --log-level=WARNING

.PHONY: play test bench serve deps

deps:
	@scripts/install-deps $(PACKAGES)

play: deps
	@cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DFROSTLINE_TESTS=OFF $(CMAKE_QUIET)
	@cmake --build build/release -j$(JOBS) --target frostline
	build/release/app/frostline play $(ARGS)

test: deps
	@cd web && npm ci --no-audit --no-fund --loglevel=error
	@cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_QUIET)
	@cmake --build build/test -j$(JOBS)
	ctest --test-dir build/test --output-on-failure -j$(JOBS)
	@cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DFROSTLINE_SANITIZE=ON $(CMAKE_QUIET)
	@cmake --build build/sanitize -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir build/sanitize --output-on-failure -j$(JOBS)
	@CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFROSTLINE_FUZZ=ON \
	  -DFROSTLINE_TESTS=OFF $(CMAKE_QUIET)
	@cmake --build build/fuzz -j$(JOBS) --target fuzzers
	ctest --test-dir build/fuzz --output-on-failure -j$(JOBS)

bench: deps
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DFROSTLINE_TESTS=OFF -DFROSTLINE_BENCH=ON $(CMAKE_QUIET)
	@cmake --build build/bench -j$(JOBS)
	taskset -c 1 build/bench/bench/frame_dispatch_bench
	taskset -c 1 build/bench/bench/sequence_bench
	build/bench/bench/story_bench
	taskset -c 1 build/bench/bench/scaling_bench
	bench/sweep_throughput.sh build/bench/app/frostline

serve: deps
	@cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DFROSTLINE_TESTS=OFF $(CMAKE_QUIET)
	@cmake --build build/release -j$(JOBS) --target frostline
	build/release/app/frostline serve $(ARGS)
