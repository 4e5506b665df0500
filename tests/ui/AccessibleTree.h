// The accessible tree of a widget as a screen reader sees it: one line per object, indented by
// depth, with its role and name.
#pragma once

#include <QAccessible>
#include <QMetaEnum>
#include <QStringList>
#include <QWidget>

inline void AccessibleTreeLines(QAccessibleInterface* node, int depth, QStringList& lines) {
    if (!node || depth > 12)
        return;
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    lines.append(QString(depth * 2, u' ') + QString::fromLatin1(roles.valueToKey(node->role())) +
                 QStringLiteral(" \"") + node->text(QAccessible::Name) + QChar(u'"'));
    for (int i = 0; i < node->childCount(); ++i)
        AccessibleTreeLines(node->child(i), depth + 1, lines);
}

inline QStringList AccessibleTree(QWidget* widget) {
    QStringList lines;
    AccessibleTreeLines(QAccessible::queryAccessibleInterface(widget), 0, lines);
    return lines;
}
