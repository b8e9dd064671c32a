/*
 * Parses the command line and hands the options to runProgram, whose result becomes the exit code;
 * a parse error exits with 2, even beside a help request.
 */
#include <cstdio>

#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    app::ParsedOptions parsed = app::parseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "winter-sandbox: %s (try --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::usage(argv[0]).c_str(), stdout);
        return 0;
    }
    return app::runProgram(parsed.options);
}
