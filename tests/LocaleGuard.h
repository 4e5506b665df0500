// Sets the default locale for one test and puts the previous one back when the scope ends,
// also when an assertion leaves the test early.
#pragma once

#include <QLocale>

class TLocaleGuard {
public:
    explicit TLocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~TLocaleGuard() { QLocale::setDefault(FPrevious); }
    TLocaleGuard(const TLocaleGuard&) = delete;
    TLocaleGuard& operator=(const TLocaleGuard&) = delete;

private:
    QLocale FPrevious;
};
