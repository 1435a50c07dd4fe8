# TEMPRIX: make run (build and start), make test (build and run every test level).
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGE    := $(BUILD)/package

DEB_PACKAGES := cmake g++ make pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev \
                libvterm-dev libncurses-dev libsixel-dev libasound2-dev zlib1g-dev tmux clang libclang-rt-14-dev \
                python3 libcairo2-dev libfontconfig-dev fonts-dejavu-core poppler-utils \
                cups printer-driver-cups-pdf dialog libwebsockets-dev libssl-dev \
                scdoc man-db lintian dpkg-dev

PROGRAMS  := temprix docpage setup install 12m form temprix-export
# Served from the program directory, not carried on the distribution disks.
WEB_PROGRAMS := temprix-web
DATAFILES := $(wildcard data/*.DAT data/*.DOC)

.PHONY: all deps web-deps browser-deps configure build package web-page run test test-plain test-deb \
        check test-asan fuzz bench disks deb layers clean format

all: build

# Installs what a fresh machine lacks (Debian packages; needs root or sudo).
deps:
	@missing=""; for p in $(DEB_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -eq 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -q $$missing; \
	fi

# Node and npm for the page's packages, only where no node is installed at all (a node of
# another origin brings its own npm, which Debian's npm package would clash with).
web-deps: deps
	@command -v npm >/dev/null 2>&1 || { \
	  SUDO=""; [ "$$(id -u)" -eq 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -q nodejs npm; }

# The browser the page's end-to-end test drives (Debian's; no browser is downloaded).
browser-deps: deps
	@command -v chromium >/dev/null 2>&1 || { \
	  SUDO=""; [ "$$(id -u)" -eq 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -q chromium; }

configure: deps web-deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	cmake --build $(BUILD) -j$(JOBS)
	@$(MAKE) --no-print-directory web-page
	@$(MAKE) --no-print-directory package

# The page's JavaScript exactly as the lock file pins it, installed apart from the source
# tree; reinstalled when the lock file changes.
NPM_DIR := $(BUILD)/web-npm
$(NPM_DIR)/.installed: web/package.json web/package-lock.json
	@mkdir -p $(NPM_DIR)
	@cp web/package.json web/package-lock.json $(NPM_DIR)/
	cd $(NPM_DIR) && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
	@touch $@

web-page: $(NPM_DIR)/.installed
	@mkdir -p $(PACKAGE)/web
	@cp -f web/page/index.html web/page/page.js web/page/page.css $(PACKAGE)/web/
	@cp -f $(NPM_DIR)/node_modules/@xterm/xterm/lib/xterm.js $(NPM_DIR)/node_modules/@xterm/xterm/css/xterm.css \
	  $(PACKAGE)/web/
	@cp -f $(NPM_DIR)/node_modules/@xterm/addon-fit/lib/addon-fit.js $(PACKAGE)/web/
	@cp -f $(NPM_DIR)/node_modules/@xterm/addon-image/lib/addon-image.js $(PACKAGE)/web/
	@cp -f $(NPM_DIR)/node_modules/@xterm/addon-webgl/lib/addon-webgl.js $(PACKAGE)/web/
	@cp -f /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf $(PACKAGE)/web/screen-font.ttf

# The ready program directory. Program files are refreshed; what the user made there
# (DATA/ and a TEMPRIX.CFG that SETUP changed) is left alone.
package:
	@mkdir -p $(PACKAGE)/DATA
	@for p in $(PROGRAMS) $(WEB_PROGRAMS); do \
	  if [ -x $(BUILD)/bin/$$p ]; then cp -f $(BUILD)/bin/$$p $(PACKAGE)/$$p.new && mv -f $(PACKAGE)/$$p.new $(PACKAGE)/$$p; fi; \
	done
	@for f in $(DATAFILES); do cp -f $$f $(PACKAGE)/; done
	@[ -e $(PACKAGE)/TEMPRIX.CFG ] || cp data/TEMPRIX.CFG $(PACKAGE)/TEMPRIX.CFG
	@echo "Program directory ready: $(PACKAGE)"

run: build
	cd $(PACKAGE) && ./temprix

test: build test-plain test-deb test-asan

# The levels that need no tmux, browser or package, for a quick answer while working (every
# level but the end-to-end runs): `ctest -L LABEL` runs one of them.
CHECK_LABELS := unit|screens|terminal|viewer|setup|install|export|form|web|plain|data|layers
check:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j$(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) -L '^($(CHECK_LABELS))$$'

test-plain: browser-deps
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 600

# The Debian package: lintian on it, then installed and removed again with dpkg, into a
# root folder of the test's own, so nothing on this machine changes under tests running
# beside it. Apart from ctest, as it builds the package first.
test-deb: deb
	bash tests/packaging/deb_package.sh $(BUILD)

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTEMPRIX_SANITIZE=ON -DTEMPRIX_BENCH=OFF >/dev/null
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j$(JOBS) --timeout 600 -E '^e2e\.'

# libFuzzer targets for the file readers; FUZZ_TIME seconds each (CI runs them briefly).
FUZZ_TIME ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTEMPRIX_FUZZ=ON -DTEMPRIX_TESTS=ON -DTEMPRIX_BENCH=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target $$(cd tests/fuzz && ls *_fuzz.cpp | sed 's/\.cpp$$//')
	@for f in tests/fuzz/*_fuzz.cpp; do \
	  n=$$(basename $$f .cpp); corpus=tests/fuzz/corpus/$$n; mkdir -p $(FUZZ_BUILD)/corpus/$$n; \
	  echo "fuzzing $$n for $(FUZZ_TIME)s"; \
	  $(FUZZ_BUILD)/bin/$$n -max_total_time=$(FUZZ_TIME) -max_len=8192 $(FUZZ_BUILD)/corpus/$$n \
	    $$( [ -d $$corpus ] && echo $$corpus ) >$(FUZZ_BUILD)/$$n.log 2>&1 || { tail -40 $(FUZZ_BUILD)/$$n.log; exit 1; }; \
	done

bench: build
	$(BUILD)/bin/temprix_bench
	bash tests/web/with_server.sh bench/web_bench.cjs --max-sessions 24
	bash -c 'ulimit -n 8192 && exec bash tests/web/with_server.sh bench/web_take_bench.cjs --max-takers 2000'

# Distribution disks from the package, its programs stripped of debugging information so
# that they travel on as few disks as they can.
disks: build
	@rm -rf $(BUILD)/disk-source && mkdir -p $(BUILD)/disk-source
	@for p in $(PROGRAMS); do cp $(PACKAGE)/$$p $(BUILD)/disk-source/ && strip $(BUILD)/disk-source/$$p; done
	@for f in $(DATAFILES); do cp $$f $(BUILD)/disk-source/; done
	@cp data/TEMPRIX.CFG $(BUILD)/disk-source/ && mkdir -p $(BUILD)/disk-source/DATA
	@rm -rf $(BUILD)/disks
	$(BUILD)/bin/mkdisks $(BUILD)/disk-source $(BUILD)/disks

# The Debian package from the install rules, in $(BUILD)/: apt install ./$(BUILD)/temprix_*.deb
deb: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/temprix_*.deb

# The libraries with everything each depends on, then the check that no include points up.
layers: configure
	@python3 tests/layers/check_layers.py --show $(BUILD)/layers.txt .
	@python3 tests/layers/check_layers.py $(BUILD)/layers.txt .

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
