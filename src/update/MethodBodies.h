// The bodies of one class's methods in the implementation section, and which declaration each
// belongs to as Delphi pairs them.
#pragma once

#include "pascal/MethodDeclaration.h"
#include "pascal/PascalSyntax.h"
#include "pascal/UnitReader.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct TMethodBody {
    const TUnitRoutine* Routine = nullptr;
    // The name as the header gives it, without "&": a view into the routine's name.
    QStringView Name;
    bool IsTaken = false;

    // The header without the class's name, on one line: "procedure Run(A: Integer)"; and the
    // header read, where it reads as a declaration. Read when first asked for: most bodies are
    // found by their name alone.
    struct THeader {
        QString Text;
        std::optional<TMethodDeclaration> Reading;
    };
    const THeader& Header() const;

private:
    friend class TClassBodies;
    const TUnitSource* FUnit = nullptr;
    mutable std::shared_ptr<const THeader> FHeader;
};

class TClassBodies {
public:
    // The bodies of the class 'className' (without type parameters), in file order; those in
    // or across a conditional block are left out.
    TClassBodies(const TUnitSource& unit, QStringView className);

    // The body of a method as its class declares it; 'isOverloaded' when other methods of the
    // class share its name. Each body is found for one declaration only.
    TMethodBody* Take(const TMethodDeclaration& declaration, bool isOverloaded);
    // Whether a body of a method of that name (in lower case) stands in or across a
    // conditional block: one body per platform, say.
    bool HasConditionalBody(const QString& name) const { return FConditional.contains({name}); }
    // The routines of a method of that name in or across a conditional block, in file order:
    // bodies written once per platform, or kept in the block the compiler skips.
    QList<const TUnitRoutine*> ConditionalBodies(QStringView name) const {
        return FConditional.value({name});
    }
    // The last body in the file that 'keep' keeps; nullptr when none.
    template <typename TKeep> const TMethodBody* Last(TKeep keep) const {
        for (auto body = FBodies.crbegin(); body != FBodies.crend(); ++body) {
            if (keep(*body))
                return &*body;
        }
        return nullptr;
    }

private:
    // In file order; its size is fixed once they are found, since the bodies are handed out.
    std::vector<TMethodBody> FBodies;
    // The bodies of each name, by their place in FBodies, in file order.
    QHash<TNameKey, QList<qsizetype>> FByName;
    QHash<TNameKey, QList<const TUnitRoutine*>> FConditional;
};

// Whether a body's header stands for the declaration as Delphi reads it: the same kind, the
// same parameters (defaults aside, groups written together or apart) and result, or no
// parameter list and result at all for a method without overloads.
bool HeaderFits(const TMethodBody& body, const TMethodDeclaration& declaration, bool isOverloaded);

// The code's words, symbols and comments without the blanks between them: two texts with the
// same are the same code, however indented.
QStringList CodeTokens(QStringView code);

// "run(integer;const string;)", "resolve<1>(string;)": a method's name, its number of type
// parameters, and its parameters' modifiers and types by Delphi's type identity: what pairs a
// declaration with its body and with the declaration it becomes.
QString SignatureKey(const TMethodDeclaration& declaration);
void AppendSignatureKey(QString& key, const TMethodDeclaration& declaration);
