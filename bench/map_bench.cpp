// The process-image map of a full table (2 x 512 enabled requests, both
// areas 1439 bytes, diagnostic byte and poll field on): computing the map,
// drawing the whole picture into an image, and handing a table to the
// Process Image window as Set Modbus Access does after each edit. Runs on
// the offscreen platform. With QX_MAP_PICTURE=FILE.png the drawn picture is
// also saved, to look at.
#include "TestContext.h"
#include "access/ProcessImageMap.h"
#include "access/ui/ProcessImageDialog.h"
#include "access/ui/ProcessImageView.h"
#include "widgets/UiFont.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

constexpr int AreaBytes = 1439;

// Requests spread over the whole area, about 2.8 bytes apart: mostly one
// register, every fourth one five bits, so that some bit requests share
// bytes with their neighbours.
AccessRow spreadRow(AccessList list, int i)
{
    AccessRow row = blankAccessRow();
    row.slaveId = QString::number(i % 247 + 1);
    const bool bits = i % 4 == 3;
    row.type = bits ? "Coil Status" : "Holding Register";
    row.address = QString::number(i * 10);
    row.nPoint = bits ? "5" : "1";
    row.pollTime = "1000";
    row.onChange = list == AccessList::Write ? "Y" : "";
    row.maxError = "3";
    row.position = QString::number(i * AreaBytes / AccessMaxRows);
    row.bit = QString::number(i % 8);
    row.mnemonic = QStringLiteral("Request number %1").arg(i + 1);
    return row;
}

AccessTable fullTable()
{
    AccessTable table;
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        for (int i = 0; i < AccessMaxRows; ++i)
            table.rows(list).append(spreadRow(list, i));
    }
    return table;
}

ProcessImageSettings fullSettings()
{
    ProcessImageSettings settings;
    settings.sizes = AreaSizes{AreaBytes, AreaBytes};
    settings.diagnosticByte = 1438;
    settings.pollFieldByte = 1300;  // 128 bytes for 1024 polls: past the end, over requests
    return settings;
}

void BM_BuildMap(benchmark::State &state)
{
    const AccessTable table = fullTable();
    const ProcessImageSettings settings = fullSettings();
    for (auto _ : state) {
        const ProcessImageMap map = ProcessImageMap::build(table, settings);
        benchmark::DoNotOptimize(map.findings().size());
    }
    const ProcessImageMap map = ProcessImageMap::build(table, settings);
    state.counters["findings"] = double(map.findings().size());
    state.counters["usedIn"] = map.usedBytes(ProcessArea::Input);
}
BENCHMARK(BM_BuildMap)->Unit(benchmark::kMicrosecond);

void BM_DrawMap(benchmark::State &state)
{
    const TextTable texts;
    ProcessImageView view(texts);
    view.setImage(ProcessImageMap::build(fullTable(), fullSettings()));
    QImage picture(view.pictureSize(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&picture);
        view.paintPicture(painter, picture.rect());
    }
    state.counters["height"] = picture.height();
    const QString path = qEnvironmentVariable("QX_MAP_PICTURE");
    if (!path.isEmpty())
        picture.save(path);
}
BENCHMARK(BM_DrawMap)->Unit(benchmark::kMillisecond);

void BM_WindowFollowsTable(benchmark::State &state)
{
    QTemporaryDir dir;
    TestContext test(dir.path());
    ProcessImageDialog dialog(test.context());
    dialog.show();
    const AccessTable table = fullTable();
    const ProcessImageSettings settings = fullSettings();
    for (auto _ : state) {
        dialog.setTable(table, settings);  // the map, the picture's layout, the findings list
        dialog.repaint();                   // the visible part of the picture
    }
}
BENCHMARK(BM_WindowFollowsTable)->Unit(benchmark::kMillisecond);

}  // namespace
