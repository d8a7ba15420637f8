# Velmora Redact — one entry point for setting up, building, running and testing.
.PHONY: deps frontend host build run preview test check bench eval clean install deb clean-install-check sanitize soak

BUILD_DIR ?= build
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

deps:
	bash tools/install-deps.sh

frontend:
	npm run --silent build

host: frontend
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR)

build: host

## run: install what is missing, build, and open the app's window
run: deps build
	BUILD_DIR=$(BUILD_DIR) bash tools/run-app.sh

## install: the app as a desktop program under $(PREFIX) (DESTDIR stages it elsewhere)
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip

## deb: the Debian package, in $(BUILD_DIR)/deb/, checked by lintian (an error or warning fails it)
deb: build
	@deb=$$(bash tools/package/build-deb.sh $(BUILD_DIR) $(BUILD_DIR)/deb) && echo "$$deb" && \
	  lintian --fail-on error,warning "$$deb"

## clean-install-check: install the package on a fresh minimal Debian 12 root (debootstrap, needs root
## and Debian's mirror; minutes, so not part of check) and see the installed app open its window
clean-install-check: build
	bash tools/package/clean-install-check.sh $(BUILD_DIR)

## preview: the interface alone in a browser at http://127.0.0.1:1431 (developer preview)
preview: deps
	npm run dev

## check: install what is missing, build, and run every test suite
check: deps build test

test:
	bash tools/test/run-all.sh

bench: deps build
	bash tools/bench/run-all.sh

## sanitize: the host built with AddressSanitizer + UndefinedBehaviorSanitizer (build-sanitize/), its
## tests, every real-window test and the full soak against it; results and reports in build-sanitize/
sanitize: deps frontend
	bash tools/test/sanitize.sh full

## soak: long use of one window, 200 files in batches, each reviewed and exported (20 minutes or more)
soak: deps build
	bash tools/test/soak.sh

## eval: recall (spans wholly hidden) and precision of detection without the model on hand-written and templated documents, beside two npm libraries (figures only)
eval:
	@[ -d node_modules ] || npm ci
	npx vitest run --config tests/eval/vitest.config.ts --reporter=verbose --silent=false

clean:
	rm -rf $(BUILD_DIR) app/frontend/dist
