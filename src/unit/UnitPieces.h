// A long unit read on several threads: runs of its top-level declarations are read ahead, each
// from a place where a declaration most likely begins, while the reader reads the first. The
// reader takes a run where it comes to that very place in the same state, and reads on itself
// where it does not: what it reads is the same either way, only sooner.
// Only the unit reader includes this.
#pragma once

#include "unit/UnitParser.h"

#include <memory>

class TUnitPieces {
public:
    // Starts reading pieces of about 'pieceSize' code units on Qt's pool; for 0, of a long
    // text only and as many as there are processors; for less, none.
    TUnitPieces(const TUnitSource& unit, qsizetype pieceSize);
    TUnitPieces(const TUnitPieces&) = delete;
    TUnitPieces& operator=(const TUnitPieces&) = delete;
    // Waits for the pieces being read; those not begun are not read.
    ~TUnitPieces();

    // The piece read from 'gapStart' on in 'mode', once it is read; nullptr where none began
    // there, it was taken before, or no thread has begun to read it (the reader reads on
    // itself, sooner than it waits).
    TUnitParser* Take(qsizetype gapStart, TUnitPieceMode mode);

private:
    struct TPiece;
    struct TShared;
    std::shared_ptr<TShared> FShared;
};
