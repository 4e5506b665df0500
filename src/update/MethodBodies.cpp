#include "update/MethodBodies.h"

#include "pascal/UnitScanner.h"

#include <QVarLengthArray>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Whether a header that does not read names parameters or a result: a "(" or ":" among its
// tokens.
bool HasParametersOrResult(QStringView header) {
    const TPascalLexer lexer(header);
    for (TToken t = lexer.Scan(0); t.Kind != TTokenKind::End; t = lexer.Scan(t.End)) {
        if (t.Is(u'(') || t.Is(u':'))
            return true;
    }
    return false;
}

QString TypeKey(QStringView type) {
    return TypeIdentityKey(type);
}

bool SameParameters(const TMethodDeclaration& a, const TMethodDeclaration& b) {
    const auto flat = [](const TMethodDeclaration& d) {
        QList<std::pair<QString, TParameter>> list;
        for (const TParameterGroup& group : d.Parameters) {
            for (QStringView name : group.Names)
                list.append({LowerCase(group.Modifier), {name, group.Type}});
        }
        return list;
    };
    const auto first = flat(a);
    const auto second = flat(b);
    return std::ranges::equal(first, second, [](const auto& x, const auto& y) {
        return x.first == y.first && EqualsIgnoringCase(x.second.Name, y.second.Name) &&
               TypeKey(x.second.Type) == TypeKey(y.second.Type);
    });
}

} // namespace

TClassBodies::TClassBodies(const TUnitSource& unit, QStringView className) {
    const QStringView bareClass = WithoutTypeArguments(className);
    const int typeParameters = TypeParameterCount(className);
    // "TCache<TKey, TValue>.Put": the owner by name and number of type parameters.
    const auto ownedHere = [&](QStringView owner) {
        return EqualsIgnoringCase(WithoutTypeArguments(owner), bareClass) &&
               TypeParameterCount(owner) == typeParameters;
    };
    FBodies.reserve(std::size_t(unit.Routines.size()));
    for (const TUnitRoutine& routine : unit.Routines) {
        const QStringView qualified = routine.QualifiedName;
        const qsizetype nameStart = LastNamePartStart(qualified);
        if (nameStart <= 0 || !ownedHere(qualified.first(nameStart - 1)))
            continue;
        const QStringView name = WithoutEscape(WithoutTypeArguments(qualified.sliced(nameStart)));
        if (routine.IsConditional) {
            FConditional[{name}].append(&routine);
            continue;
        }
        FByName[{name}].append(qsizetype(FBodies.size()));
        TMethodBody& body = FBodies.emplace_back();
        body.Routine = &routine;
        body.Name = name;
        body.FUnit = &unit;
    }
}

const TMethodBody::THeader& TMethodBody::Header() const {
    if (FHeader)
        return *FHeader;
    // The header with the method's own name where the qualified one stood.
    const TUnitRoutine& r = *Routine;
    const qsizetype cut = r.NameBegin + LastNamePartStart(FUnit->Text(r.NameBegin, r.NameEnd));
    auto header = std::make_shared<THeader>();
    header->Text = OneLineText(FUnit->Text(r.Begin, r.NameBegin)) + u' ' +
                   OneLineText(FUnit->Text(cut, r.HeaderEnd));
    if (header->Text.endsWith(u';'))
        header->Text.chop(1);
    header->Reading = ReadMethodDeclaration(header->Text);
    FHeader = std::move(header);
    return *FHeader;
}

TMethodBody* TClassBodies::Take(const TMethodDeclaration& declaration, bool isOverloaded) {
    // A name has one body, or a few where it is overloaded.
    QVarLengthArray<TMethodBody*, 4> bodies;
    for (const qsizetype i : FByName.value({declaration.BareName()}))
        bodies.append(&FBodies[std::size_t(i)]);
    // A method without overloads has one body, whatever its header says: where there is one,
    // its header need not be read.
    if (!isOverloaded && std::ranges::count_if(
                             bodies, [](const TMethodBody* body) { return !body->IsTaken; }) == 1) {
        TMethodBody* body =
            *std::ranges::find_if(bodies, [](const TMethodBody* body) { return !body->IsTaken; });
        body->IsTaken = true;
        return body;
    }
    TMethodBody* onlyOne = nullptr;
    int count = 0;
    for (TMethodBody* body : bodies) {
        if (body->IsTaken)
            continue;
        if (HeaderFits(*body, declaration, isOverloaded)) {
            body->IsTaken = true;
            return body;
        }
        onlyOne = body;
        ++count;
    }
    // A method without overloads has one body, whatever its header says.
    if (!isOverloaded && count == 1) {
        onlyOne->IsTaken = true;
        return onlyOne;
    }
    return nullptr;
}

bool HeaderFits(const TMethodBody& body, const TMethodDeclaration& declaration, bool isOverloaded) {
    // "function TFoo.Total;": a header without parameters and result need not read as a
    // declaration.
    const TMethodBody::THeader& read = body.Header();
    if (!read.Reading)
        return !isOverloaded && !HasParametersOrResult(read.Text);
    const TMethodDeclaration& header = *read.Reading;
    if (header.Kind != declaration.Kind || header.IsClassMethod != declaration.IsClassMethod)
        return false;
    const bool declarationHasSignature =
        !declaration.ParameterList().isEmpty() || !declaration.ResultType.isEmpty();
    if (!header.HasParameterList && header.ResultType.isEmpty() && declarationHasSignature)
        return !isOverloaded;
    return SameParameters(header, declaration) &&
           TypeKey(header.ResultType) == TypeKey(declaration.ResultType);
}

QStringList CodeTokens(QStringView code) {
    const TUnitScanner scanner(code);
    QStringList tokens;
    const auto addComments = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to;) {
            const qsizetype end = scanner.CommentEnd(i);
            if (end == i) {
                ++i;
                continue;
            }
            tokens.append(code.sliced(i, end - i).toString().simplified());
            i = end;
        }
    };
    TToken token = scanner.Scan(0);
    for (; token.Kind != TTokenKind::End; token = scanner.Scan(token.End)) {
        addComments(token.GapStart, token.Start);
        tokens.append(code.sliced(token.Start, token.End - token.Start).toString());
    }
    addComments(token.GapStart, code.size());
    return tokens;
}

QString SignatureKey(const TMethodDeclaration& declaration) {
    QString key;
    AppendSignatureKey(key, declaration);
    return key;
}

void AppendSignatureKey(QString& key, const TMethodDeclaration& declaration) {
    AppendLowerCase(key, declaration.BareName());
    // Overloads may differ in their number of type parameters alone.
    if (!declaration.TypeParameters.isEmpty())
        key.append(u'<').append(QString::number(declaration.TypeParameters.size())).append(u'>');
    key.append(u'(');
    for (const TParameterGroup& group : declaration.Parameters) {
        // "const", "var", "out" tell overloads apart.
        const qsizetype start = key.size();
        if (!group.Modifier.isEmpty()) {
            AppendLowerCase(key, group.Modifier);
            key.append(u' ');
        }
        AppendTypeIdentityKey(key, group.Type, declaration.TypeParameters);
        key.append(u';');
        // Each name of the group stands for a parameter of that type.
        if (group.Names.size() > 1) {
            const QString parameter = key.sliced(start);
            for (qsizetype i = 1; i < group.Names.size(); ++i)
                key.append(parameter);
        }
    }
    key.append(u')');
}
