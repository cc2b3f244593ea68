# make run   build and start the program on the sample data
# make test  build and run every test
BUILD   := build
RUNDATA := run-data
JOBS    := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test clean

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

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
