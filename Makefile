# make run   build and start the program on the sample data
# make test  build and run every test (each fuzz target a few seconds), the
#            unit and scenario tests also under ASan and UBSan; JOBS=2 sets
#            the number of jobs
#            (not the Debian package test)
# make deb   build the Debian package into build/deb
# make deb-test  build it, install it on this machine, run it and purge it
#            again (as root; the ctest label deb)
# make fuzz  run the fuzz targets longer: FUZZ_SECONDS per target (60),
#            FUZZ_TARGET=name for one of them
BUILD   := build
RUNDATA := run-data
JOBS    := $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS := 60
FUZZ_TARGET  :=

.PHONY: all deps configure build fuzz-build run test fuzz deb deb-test clean

all: build

deps:
	@bash tools/check-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The sample data are copied once into a writable folder outside the
# tracked files; the program starts there, as it would in a school folder.
run: build
	@[ -d $(RUNDATA) ] || cp -r sample-data $(RUNDATA)
	@cd $(RUNDATA) && ../$(BUILD)/timbo

# The fuzz targets are a clang build of their own in build/fuzz.
fuzz-build: configure
	@bash tools/fuzz.sh build $(BUILD)/fuzz $(JOBS)

test: configure
	@bash tools/run-tests.sh "$(MAKE)" $(BUILD) $(JOBS)

deb: deps
	@bash tools/make-deb.sh $(BUILD)/deb $(JOBS)

deb-test: configure
	@cd $(BUILD) && TIMBO_DEB_TEST=1 ctest --output-on-failure -V -L deb

fuzz: fuzz-build
	@bash tools/fuzz.sh all $(BUILD)/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGET)

clean:
	rm -rf $(BUILD)
