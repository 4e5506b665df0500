// Rebuilding the member lists and one Add, on a model of 50,000 properties and 50,000 methods.
#include "BenchModels.h"

#include "ui/Dialogs.h"
#include "ui/QuorbelForm.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

class TSilentDialogs final : public TDialogs {
public:
    void ShowMessage(const QString&) override {}
    void ShowError(const QString&) override {}
    std::optional<QString> InputText(const QString&, const QString&, const QString&, int) override {
        return std::nullopt;
    }
    std::optional<QString> SaveFileName(const QString&, const QStringList&,
                                        const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> OpenFileName(const QString&, const QStringList&) override {
        return std::nullopt;
    }
};

constexpr qsizetype kEntries = 100000; // 50,000 of each kind

// Fills a shown window with the benchmark model and its lines.
void LoadBenchModel(TfrmQuorbelForm& form) {
    form.show();
    const TBenchModel model = MakeBenchModel(kEntries);
    form.ReplaceModel(model.Description, model.Properties, model.Methods);
    form.RefreshLists();
}

void BM_RefreshLists(benchmark::State& state) {
    TSilentDialogs dialogs;
    TfrmQuorbelForm form(dialogs);
    LoadBenchModel(form);
    for (auto _ : state)
        form.RefreshLists();
}

void BM_AddOneEntry(benchmark::State& state) {
    TSilentDialogs dialogs;
    TfrmQuorbelForm form(dialogs);
    LoadBenchModel(form);
    auto* propertyField = form.findChild<QLineEdit*>(u"EdtPropName"_s);
    auto* methodField = form.findChild<QLineEdit*>(u"EdtMethodName"_s);
    for (auto _ : state) {
        propertyField->setText(u"Extra: Integer"_s);
        methodField->setText(u"procedure Extra"_s);
        form.BtnUpdateClick();
    }
}

} // namespace

BENCHMARK(BM_RefreshLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddOneEntry)->Unit(benchmark::kMillisecond);
