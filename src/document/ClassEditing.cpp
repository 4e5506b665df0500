// The commands that change the class, each a step of its history, and their undo and redo.
#include "document/ClassDocument.h"

#include "entries/EntryRules.h"
#include "generator/AddedMemberConflicts.h"

#include <utility>

void TClassDocument::SetDescription(const QString& description) {
    // An unchanged text makes no step and no signal, so a view that hands back the text it was
    // just sent ends here.
    if (description == FDescription)
        return;
    // Typing is gathered into one undo step as long as the history offers a description step and
    // that step accepts the new text. get_if gives null both for no step and for a step of another
    // kind.
    auto* typing = std::get_if<TDescriptionStep>(FHistory.Continuable());
    if (!typing || !typing->Continue(description))
        FHistory.Push(TDescriptionStep(FDescription, description));
    // Assigned only after the push, which reads the old text from this field.
    FDescription = description;
    emit DescriptionChanged(FDescription);
    emit StateChanged();
}

// The two texts are judged separately, so one can be taken while the other is refused: a good
// property beside a faulty method gives PropertyAdded and MethodRefused, and a step that holds the
// property alone.
TClassDocument::TAddResult TClassDocument::Add(const QString& propertyText,
                                               const QString& methodText, TVisibility visibility) {
    TAddResult result;
    const QString property = Trim(propertyText);
    const QString method = Trim(methodText);
    std::optional<TPropertyInfo> addedProperty;
    if (!property.isEmpty()) {
        addedProperty = ParsePropertyEntry(property, visibility, &result.PropertyFault);
        result.PropertyRefused = !addedProperty;
    }
    std::optional<TMethodInfo> addedMethod;
    if (!method.isEmpty()) {
        if (IsMethodDeclaration(method, &result.MethodFault))
            addedMethod = MakeMethodEntry(method, visibility);
        else
            result.MethodRefused = true;
    }
    if (!addedProperty && !addedMethod)
        return result;
    // Both candidates go in together, with null for one that is absent or was refused.
    const TAddConflicts conflicts =
        AddConflicts(FProperties, FMethods, addedProperty ? &*addedProperty : nullptr,
                     addedMethod ? &*addedMethod : nullptr);
    TAddStep added;
    if (addedProperty) {
        // An entry with conflicts stays out of the step, and only the first conflict is reported.
        result.PropertyAdded = conflicts.Property.isEmpty();
        if (result.PropertyAdded)
            added.Property = std::move(addedProperty);
        else
            result.PropertyConflict = conflicts.Property.constFirst();
    }
    if (addedMethod) {
        result.MethodAdded = conflicts.Method.isEmpty();
        if (result.MethodAdded)
            added.Method = std::move(addedMethod);
        else
            result.MethodConflict = conflicts.Method.constFirst();
    }
    if (added.Property || added.Method) {
        // Applies the step as the history now holds it, through the same Apply that Redo uses, so
        // doing and redoing cannot drift apart.
        Apply(std::get<TAddStep>(FHistory.Push(std::move(added))));
        emit StateChanged();
    }
    return result;
}

TPropertyInfo TClassDocument::TakeProperty(qsizetype index) {
    // Copied first, because TakeEntry removes the entry from the list. The index must lie within
    // the list.
    TPropertyInfo entry = FProperties.at(index);
    TakeEntry(TTakeStep{entry, index, true});
    return entry;
}

TMethodInfo TClassDocument::TakeMethod(qsizetype index) {
    TMethodInfo entry = FMethods.at(index);
    TakeEntry(TTakeStep{entry, index, true});
    return entry;
}

void TClassDocument::RemoveProperty(qsizetype index) {
    // With false for IntoField the entry is only removed; no entry field is filled now or on Redo,
    // and none is emptied on Undo.
    TakeEntry(TTakeStep{FProperties.at(index), index, false});
}

void TClassDocument::RemoveMethod(qsizetype index) {
    TakeEntry(TTakeStep{FMethods.at(index), index, false});
}

void TClassDocument::Replace(const std::optional<QString>& description, TPropertyList properties,
                             TMethodList methods) {
    // Starting from the current content keeps the heading, the paths, the members not taken and
    // the baseline. An absent description leaves the present one, while an empty one clears it.
    TClassContent content = Content();
    content.Properties = std::move(properties);
    content.Methods = std::move(methods);
    if (description)
        content.Description = *description;
    ReplaceContent(std::move(content));
}

bool TClassDocument::CanUndo() const {
    return FHistory.CanUndo();
}

bool TClassDocument::CanRedo() const {
    return FHistory.CanRedo();
}

void TClassDocument::Undo() {
    if (!FHistory.CanUndo())
        return;
    // The step is passed as non-const because a load step changes when carried out: it trades its
    // content with the document's.
    std::visit([this](auto& step) { Revert(step); }, FHistory.Undo());
    emit StateChanged();
}

void TClassDocument::Redo() {
    if (!FHistory.CanRedo())
        return;
    std::visit([this](auto& step) { Apply(step); }, FHistory.Redo());
    emit StateChanged();
}

void TClassDocument::Apply(const TAddStep& step) {
    // Both lists are complete before the first signal, so a receiver told of the property already
    // finds the method too.
    if (step.Property)
        FProperties.append(*step.Property);
    if (step.Method)
        FMethods.append(*step.Method);
    if (step.Property)
        emit EntryInserted(TEntryKind::Property, FProperties.size() - 1);
    if (step.Method)
        emit EntryInserted(TEntryKind::Method, FMethods.size() - 1);
}

void TClassDocument::Revert(const TAddStep& step) {
    if (step.Property) {
        // The entries of an Add went to the ends of their lists, and later steps are undone first,
        // so they are last again. The size after removal is the index that went: from four entries
        // to three, index 3.
        FProperties.removeLast();
        emit EntryRemoved(TEntryKind::Property, FProperties.size());
    }
    if (step.Method) {
        FMethods.removeLast();
        emit EntryRemoved(TEntryKind::Method, FMethods.size());
    }
}

void TClassDocument::Apply(const TTakeStep& step) {
    const bool isProperty = std::holds_alternative<TPropertyInfo>(step.Entry);
    if (isProperty)
        FProperties.removeAt(step.Index);
    else
        FMethods.removeAt(step.Index);
    // The row goes first, then the text is offered to the entry field.
    emit EntryRemoved(isProperty ? TEntryKind::Property : TEntryKind::Method, step.Index);
    if (!step.IntoField)
        return;
    if (isProperty) {
        const auto& entry = std::get<TPropertyInfo>(step.Entry);
        emit EntryIntoField(TEntryKind::Property, PropertyEntryText(entry), entry.Visibility);
    } else {
        const auto& entry = std::get<TMethodInfo>(step.Entry);
        emit EntryIntoField(TEntryKind::Method, entry.FullDeclaration, entry.Visibility);
    }
}

void TClassDocument::Revert(const TTakeStep& step) {
    const bool isProperty = std::holds_alternative<TPropertyInfo>(step.Entry);
    // Goes back to its old place: taking index 1 from A, B, C leaves A, C, and inserting at 1
    // restores A, B, C.
    if (isProperty)
        FProperties.insert(step.Index, std::get<TPropertyInfo>(step.Entry));
    else
        FMethods.insert(step.Index, std::get<TMethodInfo>(step.Entry));
    emit EntryInserted(isProperty ? TEntryKind::Property : TEntryKind::Method, step.Index);
    if (step.IntoField)
        emit EntryFieldEmptied(isProperty ? TEntryKind::Property : TEntryKind::Method);
}

void TClassDocument::Apply(const TDescriptionStep& step) {
    ShowDescription(step.After());
}

void TClassDocument::Revert(const TDescriptionStep& step) {
    ShowDescription(step.Before());
}

// A Load's step holds the class on its other side: both ways it is swapped in.
void TClassDocument::Apply(TLoadStep& step) {
    SwapContent(step.Other);
}

void TClassDocument::Revert(TLoadStep& step) {
    SwapContent(step.Other);
}

void TClassDocument::TakeEntry(TTakeStep step) {
    Apply(std::get<TTakeStep>(FHistory.Push(std::move(step))));
    emit StateChanged();
}

// Undo, Redo and loads set the description here and not through SetDescription, which would record
// a new step.
void TClassDocument::ShowDescription(const QString& description) {
    if (description == FDescription)
        return;
    FDescription = description;
    emit DescriptionChanged(FDescription);
}

TClassContent TClassDocument::Content() const {
    // The order must match the fields of TClassContent, as the values are assigned by position.
    return {FDescription, FProperties,  FMethods,  FHeadingPreset,
            FUnitPath,    FProjectPath, FNotTaken, FBaseline};
}

void TClassDocument::ReplaceContent(TClassContent content) {
    // The step goes in holding the new class; applying it swaps that into the document and leaves
    // the old class in the step for Undo. The history is not marked clean here, so that is left to
    // the callers that load or generate.
    Apply(std::get<TLoadStep>(FHistory.Push(TLoadStep{std::move(content)})));
    emit StateChanged();
}

void TClassDocument::SwapContent(TClassContent& other) {
    std::swap(FProperties, other.Properties);
    std::swap(FMethods, other.Methods);
    std::swap(FHeadingPreset, other.HeadingPreset);
    std::swap(FUnitPath, other.UnitPath);
    std::swap(FProjectPath, other.ProjectPath);
    std::swap(FNotTaken, other.NotTaken);
    std::swap(FBaseline, other.Baseline);
    // The lists over the entries follow first: whoever shows the new description may look at
    // them.
    emit EntriesChanged();
    // Not swapped like the rest: the old text goes into the step while FDescription stays as it
    // is, so that ShowDescription can still see a difference and emit its signal.
    QString description = std::exchange(other.Description, FDescription);
    ShowDescription(description);
}
