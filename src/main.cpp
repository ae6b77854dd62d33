/*
 * Passes the command line, without the program name, to RunGame and returns its result as the exit
 * code.
 */
#include "app/Game.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return bopple::RunGame(args);
}
