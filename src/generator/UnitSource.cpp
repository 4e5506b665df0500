#include "generator/UnitSource.h"

#include "generator/Declaration.h"
#include "generator/FileSaving.h"
#include "model/EntryRules.h"

#include <QBuffer>
#include <QFileInfo>
#include <QStringEncoder>
#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
const QString kCommentRule = QString(65, u'=');

using TPieces = std::initializer_list<QStringView>;

qsizetype TotalSize(TPieces pieces) {
    qsizetype size = 0;
    for (QStringView piece : pieces)
        size += piece.size();
    return size;
}

// Where the generated lines go: a list of lines, or the encoded bytes of the unit file.
class TLineSink {
public:
    virtual ~TLineSink() = default;
    virtual void Line(TPieces pieces) = 0;
};

class TLineListSink final : public TLineSink {
public:
    void Line(TPieces pieces) override {
        QString line;
        line.reserve(TotalSize(pieces));
        for (QStringView piece : pieces)
            line.append(piece);
        Lines.append(std::move(line));
    }
    QStringList Lines;
};

// Encodes the lines as UTF-8 with CR LF into a device, through a buffer of fixed size: a unit
// of many megabytes is never held in memory whole, which would cost more than writing it.
class TUtf8FileSink final : public TLineSink {
public:
    explicit TUtf8FileSink(QIODevice& device)
        : FDevice(device), FBuffer(kBufferSize, Qt::Uninitialized) {
        FDevice.write(kUtf8Bom);
    }
    ~TUtf8FileSink() override { Flush(); }

    void Line(TPieces pieces) override {
        // One UTF-16 code unit takes at most three bytes in UTF-8.
        Reserve(3 * TotalSize(pieces) + 2);
        char* out = FBuffer.data() + FUsed;
        for (QStringView piece : pieces)
            out = Encode(out, piece);
        *out++ = '\r';
        *out++ = '\n';
        FUsed = out - FBuffer.data();
    }

private:
    static constexpr qsizetype kBufferSize = 256 * 1024;

    // Unit text is mostly ASCII, which is narrowed eight code units at a time where the
    // processor allows, then byte by byte; the encoder takes the rest.
    char* Encode(char* out, QStringView piece) {
        const char16_t* unit = piece.utf16();
        const char16_t* end = unit + piece.size();
#if defined(__SSE2__)
        const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
        while (end - unit >= 8) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(unit));
            const __m128i high = _mm_and_si128(chunk, nonAscii);
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(chunk, chunk));
            unit += 8;
            out += 8;
        }
#endif
        while (unit != end && *unit < 0x80)
            *out++ = static_cast<char>(*unit++);
        if (unit != end)
            out = FEncoder.appendToBuffer(out, QStringView(unit, end));
        return out;
    }

    void Reserve(qsizetype needed) {
        if (FUsed + needed <= FBuffer.size())
            return;
        Flush();
        if (needed > FBuffer.size())
            FBuffer.resize(needed);
    }

    void Flush() {
        FDevice.write(FBuffer.constData(), FUsed);
        FUsed = 0;
    }

    QIODevice& FDevice;
    QByteArray FBuffer;
    qsizetype FUsed = 0;
    QStringEncoder FEncoder{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
};

bool IsDeclared(TVisibility v) {
    return VisibilityValue(v) <= MaxDeclaredVisibility;
}

bool HasSetter(const TPropertyInfo& p) {
    return p.WriteIdentifier.startsWith(u"Set");
}

// Writes the unit for one class into a sink, line by line.
class TUnitWriter {
public:
    TUnitWriter(TLineSink& sink, const QString& className) : FSink(sink), FClassName(className) {}

    void Write(const QString& unitName, const QString& description, const TPropertyList& properties,
               const TMethodList& methods) {
        Line({u"unit ", unitName, u";"});
        Line({});
        Line({u"interface"});
        Line({});
        Line({u"uses"});
        Line({u"  System.SysUtils, System.Classes, System.Rtti;"});
        Line({});
        Line({u"type"});
        Description(description);
        Line({u"  ", FClassName, u" = class(TComponent)"});
        for (int v = 0; v <= MaxDeclaredVisibility; ++v)
            Section(static_cast<TVisibility>(v), properties, methods);
        Line({u"  end;"});
        Line({});
        Line({u"implementation"});
        Line({});
        // Entries above the last section have no declaration; a body without one does not
        // compile.
        for (const TPropertyInfo& p : properties) {
            if (IsDeclared(p.Visibility) && HasSetter(p))
                SetterBody(p);
        }
        for (const TMethodInfo& m : methods) {
            if (IsDeclared(m.Visibility))
                MethodStub(m);
        }
        Line({u"end."});
    }

private:
    void Line(TPieces pieces) { FSink.Line(pieces); }

    void Description(const QString& description) {
        if (TrimView(description).isEmpty())
            return;
        // A closing brace would end the comment early and turn the rest of the description
        // into code; the full-width brace looks the same to a reader and keeps the comment whole.
        QString body = description;
        body.replace(u'}', QChar(0xFF5D));
        // Pascal compilers take Ctrl+Z (SUB) as the end of the file, even inside a comment;
        // the picture of that control character stands in for it.
        body.replace(QChar(0x1A), QChar(0x241A));
        body.replace(u"\r\n"_s, u"\r\n    "_s);
        Line({u"  {", kCommentRule});
        Line({u"    ", body});
        Line({u"   ", kCommentRule, u"}"});
    }

    // One visibility section. A published section may hold only class-typed fields, so the
    // fields of published properties stand in the private section instead. Within a section
    // fields come first: a field after a method declaration does not compile.
    void Section(TVisibility v, const TPropertyList& properties, const TMethodList& methods) {
        static const QStringView sectionLines[] = {u"  private", u"  protected", u"  public",
                                                   u"  published"};
        const bool isPrivate = v == TVisibility::vPrivate;
        const bool isPublished = v == TVisibility::vPublished;
        const auto inSection = [v](const auto& entry) { return entry.Visibility == v; };
        const auto isPublishedProperty = [](const TPropertyInfo& p) {
            return p.Visibility == TVisibility::vPublished;
        };
        const bool hasEntries =
            std::any_of(properties.begin(), properties.end(), inSection) ||
            std::any_of(methods.begin(), methods.end(), inSection) ||
            (isPrivate && std::any_of(properties.begin(), properties.end(), isPublishedProperty));
        if (!hasEntries)
            return;

        Line({sectionLines[VisibilityValue(v)]});
        for (const TPropertyInfo& p : properties) {
            if (p.Visibility == v && !isPublished)
                Line({u"    ", p.ReadIdentifier, u": ", p.DataType, u";"});
        }
        for (const TPropertyInfo& p : properties) {
            if (isPrivate && isPublishedProperty(p))
                Line({u"    ", p.ReadIdentifier, u": ", p.DataType, u";"});
        }
        for (const TPropertyInfo& p : properties) {
            if (p.Visibility == v && HasSetter(p))
                Line({u"    procedure ", p.WriteIdentifier, u"(const Value: ", p.DataType, u");"});
        }
        for (const TMethodInfo& m : methods) {
            if (m.Visibility == v) {
                const bool hasSemicolon = TrimView(m.FullDeclaration).endsWith(u';');
                Line({u"    ", m.FullDeclaration, hasSemicolon ? u"" : u";"});
            }
        }
        for (const TPropertyInfo& p : properties) {
            if (p.Visibility == v)
                Line({u"    property ", p.Name, u" : ", p.DataType, u" read ", p.ReadIdentifier,
                      u" write ", p.WriteIdentifier, u";"});
        }
    }

    void SetterBody(const TPropertyInfo& p) {
        Line({u"procedure ", FClassName, u".", p.WriteIdentifier, u"(const Value: ", p.DataType,
              u");"});
        Line({u"begin"});
        Line({u"  if ", p.ReadIdentifier, u" <> Value then"});
        Line({u"  begin"});
        Line({u"    ", p.ReadIdentifier, u" := Value;"});
        Line({u"  end;"});
        Line({u"end;"});
        Line({});
    }

    // The header repeats the signature only: directives such as override or static may not
    // stand in the implementation, and an abstract method has no body at all.
    void MethodStub(const TMethodInfo& m) {
        const TDeclarationParts parts = ReadDeclaration(m.FullDeclaration);
        if (parts.Head.isEmpty() || parts.IsAbstract)
            return;
        Line({parts.Head, u" ", FClassName, u".", parts.Rest, u";"});
        Line({u"begin"});
        if (m.MethodType == u"destructor" || m.IsInherited)
            Line({u"  inherited;"});
        else if (m.MethodType == u"function" && !parts.ResultType.isEmpty())
            Line({u"  Result := Default(", parts.ResultType, u"); // Standard-Rückgabewert"});
        Line({u"end;"});
        Line({});
    }

    TLineSink& FSink;
    const QString& FClassName;
};

} // namespace

QStringList GenerateUnitSource(const QString& className, const QString& unitName,
                               const QString& description, const TPropertyList& properties,
                               const TMethodList& methods) {
    TLineListSink sink;
    TUnitWriter(sink, className).Write(unitName, description, properties, methods);
    return sink.Lines;
}

void WriteUnitLines(QIODevice& device, const QStringList& lines) {
    TUtf8FileSink sink(device);
    for (const QString& line : lines)
        sink.Line({line});
}

void WriteUnitSource(QIODevice& device, const QString& className, const QString& unitName,
                     const QString& description, const TPropertyList& properties,
                     const TMethodList& methods) {
    TUtf8FileSink sink(device);
    TUnitWriter(sink, className).Write(unitName, description, properties, methods);
}

QByteArray UnitFileBytes(const QStringList& lines) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteUnitLines(buffer, lines);
    return buffer.data();
}

void SaveUnitFile(const QString& path, const QStringList& lines) {
    SaveFile(path, [&lines](QIODevice& device) { WriteUnitLines(device, lines); });
}

void WriteUnitFile(const QString& path, const QString& className, const QString& unitName,
                   const QString& description, const TPropertyList& properties,
                   const TMethodList& methods) {
    SaveFile(path, [&](QIODevice& device) {
        WriteUnitSource(device, className, unitName, description, properties, methods);
    });
}

QString UnitNameFor(const QString& unitPath) {
    const QString name = QFileInfo(unitPath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}
