// Rebuilding the member lists and one Add, on a model of 50,000 properties and 50,000 methods.
#include "BenchDialogs.h"
#include "BenchModels.h"

#include "document/MemberLines.h"
#include "ui/QuorbelForm.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QStringListModel>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kEntries = 100000; // 50,000 of each kind

// Fills a shown window with the benchmark model and its lines.
void LoadBenchModel(TfrmQuorbelForm& form, TClassDocument& document) {
    form.show();
    const TBenchModel model = MakeBenchModel(kEntries);
    document.Replace(model.Description, model.Properties, model.Methods);
    form.RefreshLists();
}

void BM_RefreshLists(benchmark::State& state) {
    TSilentDialogs dialogs;
    TClassDocument document;
    TfrmQuorbelForm form(document, dialogs);
    LoadBenchModel(form, document);
    // Each pass lets the views lay out what changed, as the event loop would.
    for (auto _ : state) {
        form.RefreshLists();
        QCoreApplication::processEvents();
    }
}

void BM_AddOneEntry(benchmark::State& state) {
    TSilentDialogs dialogs;
    TClassDocument document;
    TfrmQuorbelForm form(document, dialogs);
    LoadBenchModel(form, document);
    auto* propertyField = form.findChild<QLineEdit*>(u"EdtPropName"_s);
    auto* methodField = form.findChild<QLineEdit*>(u"EdtMethodName"_s);
    const auto add = [&] {
        propertyField->setText(u"Extra: Integer"_s);
        methodField->setText(u"procedure Extra"_s);
        form.BtnUpdateClick();
        QCoreApplication::processEvents();
    };
    // The first Add after loading reads the entries of the project once; the row is about
    // every Add after it, and without this its time would depend on how many iterations share
    // that one reading.
    add();
    for (auto _ : state)
        add();
}

// The lines of the benchmark model's two lists, made in advance for the baselines.
std::pair<QStringList, QStringList> ReadyMadeLines() {
    const TBenchModel model = MakeBenchModel(kEntries);
    QStringList propertyLines, methodLines;
    for (const TPropertyInfo& entry : model.Properties)
        propertyLines.append(MemberLine(entry));
    for (const TMethodInfo& entry : model.Methods)
        methodLines.append(MemberLine(entry));
    return {propertyLines, methodLines};
}

// What Qt itself needs to fill two list widgets with the same number of ready-made lines, in
// one call each with updates off: the floor under any rebuild of the member lists.
void BM_FillListsBaseline(benchmark::State& state) {
    QWidget window;
    auto* properties = new QListWidget(&window);
    auto* methods = new QListWidget(&window);
    window.show();
    const auto [propertyLines, methodLines] = ReadyMadeLines();
    for (auto _ : state) {
        for (auto [list, lines] :
             {std::pair{properties, &propertyLines}, {methods, &methodLines}}) {
            list->setUpdatesEnabled(false);
            list->clear();
            list->addItems(*lines);
            list->setUpdatesEnabled(true);
        }
    }
}

// What Qt itself needs to show the same ready-made lines through two list models behind two
// list views: the floor under a model-based rebuild.
void BM_ResetListModelsBaseline(benchmark::State& state) {
    QWidget window;
    auto* properties = new QListView(&window);
    auto* methods = new QListView(&window);
    properties->setUniformItemSizes(true);
    methods->setUniformItemSizes(true);
    QStringListModel propertyModel;
    QStringListModel methodModel;
    properties->setModel(&propertyModel);
    methods->setModel(&methodModel);
    window.show();
    const auto [propertyLines, methodLines] = ReadyMadeLines();
    for (auto _ : state) {
        propertyModel.setStringList(propertyLines);
        methodModel.setStringList(methodLines);
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_ResetListModelsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillListsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddOneEntry)->Unit(benchmark::kMillisecond);
