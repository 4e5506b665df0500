#include "unit/UnitPieces.h"

#include "model/ParallelBlocks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>

namespace {

// Below this a unit is read faster whole than in pieces.
constexpr qsizetype kLeastPiecedText = 128 * 1024;
constexpr qsizetype kLeastPiece = 32 * 1024;

// The word a line begins with, after its blanks where it is 'indented', as the lexer reads it;
// none where the line begins with anything else. A comment is not stepped over: it may run on
// for many lines, each of which would step over it again.
std::optional<TToken> WordAtLineStart(const TPascalLexer& lexer, qsizetype line, bool indented) {
    const QStringView text = lexer.Text();
    qsizetype at = line;
    while (indented && at < text.size() && (text.at(at) == u' ' || text.at(at) == u'\t'))
        ++at;
    if (lexer.IdentifierEnd(at) == at)
        return std::nullopt;
    return lexer.Scan(at);
}

// "procedure TFoo.Bar", at the line's start, as the implementation's routines stand.
bool BeginsRoutine(const TPascalLexer& lexer, qsizetype line) {
    const std::optional<TToken> word = WordAtLineStart(lexer, line, false);
    return word && (word->Is(TKeyword::Procedure) || word->Is(TKeyword::Function) ||
                    word->Is(TKeyword::Constructor) || word->Is(TKeyword::Destructor) ||
                    word->Is(TKeyword::Class));
}

// "  TFoo = class", "  TList<T> = class(...)", as the interface's classes begin.
bool BeginsClass(const TPascalLexer& lexer, qsizetype line) {
    const std::optional<TToken> name = WordAtLineStart(lexer, line, true);
    if (!name || !name->IsName())
        return false;
    TToken next = lexer.Scan(name->End);
    if (next.Is(u'<')) {
        const qsizetype lineEnd = lexer.Text().indexOf(u'\n', line);
        while (!next.Is(u'>') && next.Kind != TTokenKind::End &&
               (lineEnd < 0 || next.Start < lineEnd))
            next = lexer.Scan(next.End);
        next = lexer.Scan(next.End);
    }
    return next.Is(u'=') && lexer.Scan(next.End).Is(TKeyword::Class);
}

// Where "implementation" most likely stands: the first line that begins with it, as the IDE
// writes it, or else in any letter case.
qsizetype ImplementationLine(const TPascalLexer& lexer) {
    const QStringView text = lexer.Text();
    const auto begins = [&lexer](qsizetype line) {
        const std::optional<TToken> word = WordAtLineStart(lexer, line, false);
        return word && word->Is(TKeyword::Implementation);
    };
    for (qsizetype at = text.indexOf(u"\nimplementation"); at >= 0;
         at = text.indexOf(u"\nimplementation", at + 1)) {
        if (begins(at + 1))
            return at + 1;
    }
    for (qsizetype line = 0; line >= 0 && line < text.size();) {
        if (begins(line))
            return line;
        line = text.indexOf(u'\n', line);
        if (line >= 0)
            ++line;
    }
    return text.size();
}

// Reading the interface's classes takes about this many times as long as reading as much of
// the implementation: the pieces are cut so that each takes about as long.
constexpr qsizetype kInterfaceWeight = 5;

// Where piece 'k' of 'count' begins, all of equal weight.
qsizetype WeightedPlace(qsizetype k, qsizetype count, qsizetype size, qsizetype implementation) {
    const qsizetype interfaceWeight = implementation * kInterfaceWeight / 2;
    const qsizetype place = (interfaceWeight + size - implementation) * k / count;
    return place < interfaceWeight ? place * 2 / kInterfaceWeight
                                   : implementation + place - interfaceWeight;
}

struct TPieceStart {
    TUnitPieceMode Mode;
    qsizetype GapStart;
    qsizetype Line;
};

// The first line from 'from' on, and before 'until', that looks like the beginning of a
// declaration; the piece begins after the ";" before it, where the gap before the declaration,
// and a comment above it, begin.
std::optional<TPieceStart> PieceStartFrom(const TPascalLexer& lexer, qsizetype from,
                                          qsizetype until, qsizetype implementation) {
    const QStringView text = lexer.Text();
    for (qsizetype line = text.indexOf(u'\n', from); line >= 0 && line < until;
         line = text.indexOf(u'\n', line)) {
        ++line;
        const bool inImplementation = line > implementation;
        if (inImplementation ? !BeginsRoutine(lexer, line) : !BeginsClass(lexer, line))
            continue;
        const qsizetype semicolon = text.lastIndexOf(u';', line - 1);
        if (semicolon < 0)
            continue;
        return TPieceStart{inImplementation ? TUnitPieceMode::Implementation
                                            : TUnitPieceMode::InterfaceTypes,
                           semicolon + 1, line};
    }
    return std::nullopt;
}

} // namespace

struct TUnitPieces::TPiece {
    TUnitPieceMode Mode = TUnitPieceMode::InterfaceTypes;
    qsizetype GapStart = 0;
    qsizetype StopAt = 0;
    std::unique_ptr<TUnitSource> Unit;
    std::unique_ptr<TUnitParser> Parser;
    // A piece is read by one thread, or passed over by all once the reader has come past it.
    enum class TState : std::uint8_t { Free, Reading, Read, Passed };
    std::atomic<TState> State = TState::Free;
    std::exception_ptr Error;
};

// What the threads that read the pieces share with the reader, and keep while they run.
struct TUnitPieces::TShared {
    std::unique_ptr<TPiece[]> Pieces;
    std::size_t Count = 0;
    // The pieces are begun in order; each thread takes the next one that is free.
    std::atomic<std::size_t> Next = 0;
    std::mutex Mutex;
    std::condition_variable PieceRead;

    void ReadPieces() {
        for (std::size_t k = Next++; k < Count; k = Next++) {
            TPiece& piece = Pieces[k];
            TPiece::TState free = TPiece::TState::Free;
            if (!piece.State.compare_exchange_strong(free, TPiece::TState::Reading))
                continue;
            try {
                piece.Parser->ReadPiece(piece.Mode, piece.GapStart, piece.StopAt);
            } catch (...) {
                piece.Error = std::current_exception();
            }
            {
                const std::lock_guard lock(Mutex);
                piece.State = TPiece::TState::Read;
            }
            PieceRead.notify_all();
        }
    }
};

TUnitPieces::TUnitPieces(const TUnitSource& unit, qsizetype pieceSize) {
    const QStringView text = unit.Source.Text();
    if (pieceSize < 0 || (pieceSize == 0 && (text.size() < kLeastPiecedText || PoolThreads() < 2)))
        return;
    const TPascalLexer lexer(text);
    const qsizetype implementation = ImplementationLine(lexer);
    // Two pieces a processor, so that one that takes longer holds up none.
    const qsizetype count = pieceSize > 0 ? text.size() / pieceSize + 1
                                          : std::min(PoolThreads() * 2, text.size() / kLeastPiece);
    std::vector<TPieceStart> starts;
    for (qsizetype k = 1; k < count; ++k) {
        const qsizetype from =
            pieceSize > 0 ? k * pieceSize : WeightedPlace(k, count, text.size(), implementation);
        const qsizetype until = pieceSize > 0
                                    ? from + pieceSize
                                    : WeightedPlace(k + 1, count, text.size(), implementation);
        if (!starts.empty() && from < starts.back().Line)
            continue;
        const std::optional<TPieceStart> start = PieceStartFrom(lexer, from, until, implementation);
        if (start && (starts.empty() || start->GapStart > starts.back().GapStart))
            starts.push_back(*start);
    }
    if (starts.empty())
        return;
    FShared = std::make_shared<TShared>();
    TShared& shared = *FShared;
    shared.Pieces = std::make_unique<TPiece[]>(starts.size());
    shared.Count = starts.size();
    for (std::size_t k = 0; k < starts.size(); ++k) {
        TPiece& piece = shared.Pieces[k];
        piece.Mode = starts[k].Mode;
        piece.GapStart = starts[k].GapStart;
        piece.StopAt = k + 1 < starts.size() ? starts[k + 1].GapStart : text.size() + 1;
        // The pieces share the text; what they find is their own until it is taken.
        piece.Unit = std::make_unique<TUnitSource>(unit.Source.CountingFrom(piece.GapStart));
        piece.Parser = std::make_unique<TUnitParser>(*piece.Unit);
    }
    // The reader reads the first piece's place itself: a thread fewer.
    StartOnPool(std::min<qsizetype>(qsizetype(starts.size()), PoolThreads() - 1),
                [shared = FShared] { shared->ReadPieces(); });
}

TUnitPieces::~TUnitPieces() {
    if (!FShared)
        return;
    std::unique_lock lock(FShared->Mutex);
    for (std::size_t k = 0; k < FShared->Count; ++k) {
        TPiece& piece = FShared->Pieces[k];
        TPiece::TState free = TPiece::TState::Free;
        piece.State.compare_exchange_strong(free, TPiece::TState::Passed);
        FShared->PieceRead.wait(lock, [&piece] { return piece.State != TPiece::TState::Reading; });
        // What the piece read goes here and now, with its share of the text: the threads may
        // hold the rest a while longer.
        piece.Parser.reset();
        piece.Unit.reset();
    }
}

TUnitParser* TUnitPieces::Take(qsizetype gapStart, TUnitPieceMode mode) {
    if (!FShared)
        return nullptr;
    TShared& shared = *FShared;
    TPiece* const end = shared.Pieces.get() + shared.Count;
    TPiece* const piece =
        std::lower_bound(shared.Pieces.get(), end, gapStart,
                         [](const TPiece& p, qsizetype place) { return p.GapStart < place; });
    if (piece == end || piece->GapStart != gapStart || piece->Mode != mode)
        return nullptr;
    TPiece::TState free = TPiece::TState::Free;
    if (piece->State.compare_exchange_strong(free, TPiece::TState::Passed))
        return nullptr;
    std::unique_lock lock(shared.Mutex);
    shared.PieceRead.wait(lock, [piece] { return piece->State != TPiece::TState::Reading; });
    if (piece->State != TPiece::TState::Read)
        return nullptr;
    piece->State = TPiece::TState::Passed;
    if (piece->Error)
        std::rethrow_exception(piece->Error);
    return piece->Parser.get();
}

void TUnitParser::ReadPiece(TUnitPieceMode mode, qsizetype gapStart, qsizetype stopAt) {
    FPieceMode = mode;
    FInImplementation = mode == TUnitPieceMode::Implementation;
    FPreviousEnd = gapStart;
    FScanner.ScanInto(gapStart, FTok);
    if (FTok.Unclosed && FTok.Kind != TTokenKind::String)
        NoteUnclosed(FTok);
    Apply(FTok);
    FFirstToken = FTok;
    FStartState = FState;
    FStopAt = stopAt;
    if (mode == TUnitPieceMode::InterfaceTypes)
        ParseTypeSection(0, true);
    else
        ParseDeclarations(0, true, true);
    FBytesRead = FUnit.Source.ByteOffset(FTok.GapStart);
}

bool TUnitParser::TakePiece(TUnitPieceMode mode) {
    if (!FPieces || FUnclosedAt >= 0 || FTooDeep)
        return false;
    TUnitParser* piece = FPieces->Take(FTok.GapStart, mode);
    if (!piece)
        return false;
    // The piece read on from the same token in the same state as the reader would have.
    const TToken& first = piece->FFirstToken;
    if (first.Start != FTok.Start || first.End != FTok.End || first.Kind != FTok.Kind ||
        first.Keyword != FTok.Keyword || first.Symbol != FTok.Symbol ||
        piece->FStartState.ConditionalDepth != FState.ConditionalDepth ||
        piece->FStartState.TypeInformation != FState.TypeInformation)
        return false;
    const quint32 changes = FState.ConditionalChanges + piece->FState.ConditionalChanges -
                            piece->FStartState.ConditionalChanges;
    FTok = piece->FTok;
    FNext = piece->FNext;
    FPreviousEnd = piece->FPreviousEnd;
    FLastSemicolonEnd = piece->FLastSemicolonEnd;
    FLastBodyEnd = piece->FLastBodyEnd;
    FState = piece->FState;
    FState.ConditionalChanges = changes;
    FStateAtLastSemicolon = piece->FStateAtLastSemicolon;
    FTooDeep = piece->FTooDeep;
    FUnclosedAt = piece->FUnclosedAt;
    FLastWasType = piece->FLastWasType;
    TUnitSource& found = piece->FUnit;
    // The piece counted its classes' bytes from where it began.
    const qsizetype before = FUnit.Source.ByteOffset(piece->FFirstToken.GapStart);
    for (TUnitClass& c : found.Classes) {
        c.FirstByte += before;
        c.LastByte += before;
        for (TUnitMember& m : c.Members) {
            m.FirstByte += before;
            m.LastByte += before;
        }
    }
    // The bytes up to where the piece stopped are counted: the reader counts on from there.
    FUnit.Source.CountOnFrom(FTok.GapStart, before + piece->FBytesRead);
    FUnit.Classes.append(std::move(found.Classes));
    FUnit.Routines.append(std::move(found.Routines));
    if (!FUnit.LostClass)
        FUnit.LostClass = std::move(found.LostClass);
    return true;
}
