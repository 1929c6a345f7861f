/*
 * Writes one generated image per given name into a folder, all of the same size, and stops at the
 * first that fails.
 */
#include "GeneratedImage.h"
#include "SimulatorError.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    // Too few arguments and a size that is no number both end up as 0.
    const int size = argc > 3 ? QByteArray(argv[2]).toInt() : 0;
    if (size <= 0) {
        std::fputs("usage: vesmira-image FOLDER SIZE NAME...\n", stderr);
        return EXIT_FAILURE;
    }
    try {
        for (int name = 3; name < argc; ++name)
            Sim::GeneratedImage(QString::fromLocal8Bit(argv[name]), size).writeTo(QString::fromLocal8Bit(argv[1]));
    } catch (const Sim::SimulatorError& error) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error.message()));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
