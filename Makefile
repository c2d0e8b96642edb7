# make run   installs what is missing, builds, and runs the service on demo/
# make test  installs what is missing, builds, and runs every test
# JOBS=n     how many compilers and tests run at once (default: every processor)
BUILD ?= build
JOBS  ?= $(shell nproc)
export CCACHE_BASEDIR := $(CURDIR)
CMAKE_FLAGS ?=

.PHONY: run test build configure programs deps asan-test bench clean fuzz fuzz-run

# The demo template is kept as plain XML and packed here; the demo spool is
# dropped into demo/Spool, so the service converts it as it starts. Only the
# two programs it runs are built.
run: programs
	$(BUILD)/bin/zvg pack demo/templates/fatture.xml demo/Modelli/fatture.zvg
	cp demo/samples/fatture.txt demo/Spool/
	$(BUILD)/bin/impaginex --folder $(CURDIR)/demo

# The printing and database tests run on a private CUPS scheduler and
# PostgreSQL server, started for the run in this checkout's own folders
# (IMPAGINEX_TEST_CUPS and IMPAGINEX_TEST_PG, see .ci/test-folders), which
# .ci/with-test-services exports to the tests.
test: build
	bash .ci/with-test-services sh -c 'cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 600'

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

programs: configure
	cmake --build $(BUILD) -j$(JOBS) --target impaginex zvg

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# One clang build, $(SAN_BUILD), under AddressSanitizer and
# UndefinedBehaviorSanitizer serves both: asan-test runs every test once more
# in it, and fuzz builds in it the libFuzzer harnesses of fuzz/, one per
# reader of outside input. fuzz-run runs each for FUZZ_SECONDS, FUZZ_JOBS at
# a time, from its seeds (fuzz/corpus/<name>, the kept finds of
# fuzz/regressions/<name> and, for spools and templates, the test fixtures);
# a find is written to $(SAN_BUILD)/finds/<name>/ and, once mended, belongs in
# fuzz/regressions/<name>/, which make test replays.
SAN_BUILD    ?= build-san
FUZZ_BUILD   ?= $(SAN_BUILD)
SAN_FLAGS    := -DIMPAGINEX_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
FUZZ_SECONDS ?= 10
FUZZ_JOBS    ?= $(JOBS)
FUZZERS      := spool template picture picturetext document rtf session config script barcode unfiled
FUZZ_RUNS    := $(addprefix fuzz-run-,$(FUZZERS))

.PHONY: $(FUZZ_RUNS)

asan-test:
	$(MAKE) test BUILD=$(SAN_BUILD) CMAKE_FLAGS="$(SAN_FLAGS)"

fuzz:
	$(MAKE) configure BUILD=$(FUZZ_BUILD) CMAKE_FLAGS="$(SAN_FLAGS)"
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target $(addprefix fuzz_,$(FUZZERS))

fuzz-run: fuzz
	@$(MAKE) --no-print-directory --output-sync=target -j$(FUZZ_JOBS) $(FUZZ_RUNS)

$(FUZZ_RUNS): fuzz-run-%:
	@h=$*; mkdir -p $(FUZZ_BUILD)/corpus/$$h $(FUZZ_BUILD)/finds/$$h; \
	seeds="fuzz/corpus/$$h $$(ls -d fuzz/regressions/$$h 2>/dev/null || true)"; \
	case $$h in spool) seeds="$$seeds tests/fixtures/compose";; \
	  template) seeds="$$seeds tests/fixtures/templates tests/fixtures/compose";; esac; \
	echo "== fuzz_$$h ($(FUZZ_SECONDS) s)"; \
	LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp \
	$(FUZZ_BUILD)/bin/fuzz_$$h -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -timeout=10 \
	  -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/finds/$$h/ $(FUZZ_BUILD)/corpus/$$h $$seeds

bench: build
	$(BUILD)/bin/impaginex_bench --benchmark_enable_random_interleaving=true

deps:
	@missing=$$(grep -v '^#' .ci/packages | while read -r p; do \
	    [ -n "$$p" ] && ! dpkg-query -W -f='$${Status}' "$$p" 2>/dev/null | grep -q 'ok installed' && echo "$$p"; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  export DEBIAN_FRONTEND=noninteractive; \
	  apt-get update -qq && apt-get install -y -qq --no-install-recommends $$missing; \
	fi

clean:
	rm -rf build $(SAN_BUILD) build-asan build-fuzz
