# Sourced by the web scripts: what Debian's Emscripten needs from the environment.

# Emscripten's JavaScript optimiser loads acorn and other node modules that Debian keeps in its
# own folder, where a node that is not Debian's does not look.
acorn_package=$(dpkg -L node-acorn 2>/dev/null | grep -m 1 '/acorn/package.json$' || true)
if [ -n "$acorn_package" ]; then
    export NODE_PATH=$(dirname "$(dirname "$acorn_package")")${NODE_PATH:+:$NODE_PATH}
fi
# Debian's cache of Emscripten's system libraries is ready-built and read-only; a cache folder of
# our own would be empty, and building into it would need the ports from the internet.
unset EM_CACHE
