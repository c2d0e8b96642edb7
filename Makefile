# make run   installs what is missing, builds, and runs the service on demo/
# make test  installs what is missing, builds, and runs every test
BUILD ?= build
JOBS  ?= $(shell nproc)
export CCACHE_BASEDIR := $(CURDIR)
CMAKE_FLAGS ?=

.PHONY: run test build deps asan-test bench clean

# The demo template is kept as plain XML and packed here; the demo spool is
# dropped into demo/Spool, so the service converts it as it starts.
run: build
	$(BUILD)/bin/zvg pack demo/templates/fatture.xml demo/Modelli/fatture.zvg
	cp demo/samples/fatture.txt demo/Spool/
	$(BUILD)/bin/impaginex --folder $(CURDIR)/demo

# The printing tests run on a private CUPS scheduler, started for the run.
test: build
	bash .ci/test-postgres # the private database server of the PostgreSQL tests
	bash .ci/with-test-printer sh -c 'cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 600'

build: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

# Tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
asan-test:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS=-DIMPAGINEX_SANITIZE=ON

bench: build
	$(BUILD)/bin/impaginex_bench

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
	rm -rf build build-asan
