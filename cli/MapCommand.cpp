/*
 * Prints the process-image map of a saved project as text, CSV or JSON. The project is opened, its
 * process image loaded, and the chosen renderer's bytes are written to the Output's out stream. A
 * malformed load stops with a file error before anything is printed.
 */
#include "MapCommand.h"

#include "access/ProcessImageExport.h"
#include "access/ProcessImageMap.h"
#include "foundation/TextTable.h"

#include <cstdio>

namespace Cli {

namespace {

void write(FILE *to, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    // Flushed right after each write, so the map is on the stream before the function returns its
    // exit code.
    std::fflush(to);
}

}  // namespace

int map(const QString &projectDir, MapFormat format, const Output &output)
{
    int exitCode = ExitSuccess;
    const std::optional<Project> project = openProject(projectDir, output, &exitCode);
    if (!project)
        return exitCode;

    const Loaded<ProcessImageMap> load = loadProcessImage(*project);
    if (load.malformed()) {
        printError(output, load.error);
        return ExitFileError;
    }
    const TextTable texts;  // built-in English
    const ProcessImageMap &image = load.value;
    switch (format) {
    case MapFormat::Text: write(output.out, mapText(image, texts).toUtf8()); break;
    case MapFormat::Csv: write(output.out, ioListCsv(image, texts)); break;
    case MapFormat::Json: write(output.out, mapJson(image, texts)); break;
    }
    // The map is printed in full before strict mode judges it, so findings still show even when
    // the exit is a failure.
    if (output.strict && !image.findings().isEmpty())
        return ExitProjectFailed;
    return ExitSuccess;
}

}  // namespace Cli
