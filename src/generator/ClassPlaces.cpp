#include "generator/ClassPlaces.h"

#include "generator/ClassPlan.h"

#include <algorithm>

namespace {

using TKind = TPlacedLine::TKind;

int SectionRank(TVisibility v) {
    return int(std::ranges::find(kSectionOrder, v) - kSectionOrder.cbegin());
}

class TLayout {
public:
    explicit TLayout(const TClassPlan& plan) : FPlan(plan) {
        // A property brings up to six lines: two fields, three accessors, itself.
        FLines.reserve(FPlan.Properties().size() * 6 + FPlan.MethodCount() + 8);
    }

    QList<TPlacedLine> Lines() && {
        for (const TVisibility v : kSectionOrder)
            Section(v);
        for (const TVisibility v : kSectionOrder)
            LateProperties(v);
        return std::move(FLines);
    }

private:
    void Add(TKind kind, TVisibility v, const TPlannedProperty* p = nullptr,
             qsizetype method = -1) {
        FLines.append({kind, v, p, method});
    }

    // The properties whose fields stand in section 'v', their own section's first.
    QList<const TPlannedProperty*> FieldOwners(TVisibility v) const {
        QList<const TPlannedProperty*> owners;
        for (const TVisibility s : kSectionOrder) {
            if (FieldSection(s) == v)
                owners.append(FPlan.SectionProperties(s));
        }
        return owners;
    }

    // A section is written where it has properties or methods of its own, or takes the fields
    // of another's.
    bool IsWritten(TVisibility v, const QList<const TPlannedProperty*>& fieldOwners) const {
        if (!FPlan.SectionProperties(v).isEmpty() || !FPlan.SectionMethods(v).isEmpty())
            return true;
        return std::ranges::any_of(fieldOwners, [](const TPlannedProperty* p) {
            return p->HasField() && FieldSection(p->Entry->Visibility) != p->Entry->Visibility;
        });
    }

    void Section(TVisibility v) {
        const QList<const TPlannedProperty*> fieldOwners = FieldOwners(v);
        if (!IsWritten(v, fieldOwners))
            return;
        Add(TKind::SectionWord, v);
        for (const bool classVars : {false, true}) {
            for (const TPlannedProperty* p : fieldOwners) {
                if (p->Entry->IsClassProperty != classVars)
                    continue;
                if (p->DeclaresReadField)
                    Add(TKind::ReadField, v, p);
                if (p->DeclaresWriteField)
                    Add(TKind::WriteField, v, p);
            }
        }
        const QList<const TPlannedProperty*>& properties = FPlan.SectionProperties(v);
        for (const TPlannedProperty* p : properties) {
            if (AccessorSection(p->Entry->Visibility) != v)
                continue;
            if (p->DeclaresGetter)
                Add(TKind::Getter, v, p);
            if (p->DeclaresSetter)
                Add(TKind::Setter, v, p);
            if (p->DeclaresStored)
                Add(TKind::Stored, v, p);
        }
        for (const qsizetype i : FPlan.SectionMethods(v))
            Add(TKind::Method, v, nullptr, i);
        for (const TPlannedProperty* p : properties) {
            if (!p->IsLate())
                Add(TKind::Property, v, p);
        }
    }

    void LateProperties(TVisibility v) {
        bool sectionWritten = false;
        for (const TPlannedProperty* p : FPlan.SectionProperties(v)) {
            if (!p->IsLate())
                continue;
            if (!sectionWritten)
                Add(TKind::SectionWord, v);
            sectionWritten = true;
            Add(TKind::Property, v, p);
        }
    }

    const TClassPlan& FPlan;
    QList<TPlacedLine> FLines;
};

} // namespace

QStringView SectionWord(TVisibility v) {
    static constexpr QStringView words[] = {u"private", u"protected", u"public", u"published"};
    return IsDeclared(v) ? words[VisibilityValue(v)] : QStringView();
}

QList<TPlacedLine> ClassLayout(const TClassPlan& plan) {
    return TLayout(plan).Lines();
}

bool SectionGoesAbove(TVisibility added, TVisibility existing) {
    return SectionRank(existing) > SectionRank(added);
}

TTextPlace NewBodyPlace(qsizetype lastBodyEnd, qsizetype declarationsEnd) {
    if (lastBodyEnd < 0)
        return {declarationsEnd, false};
    return {lastBodyEnd, true};
}
