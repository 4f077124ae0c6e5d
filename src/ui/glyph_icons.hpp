#pragma once
// Toolbar pictures drawn at run time: a rounded tile with a short word, in the colour of its
// group, so the toolbar reads the same on every desktop theme.
#include <QColor>
#include <QIcon>
#include <QString>

namespace amplora::ui {

QIcon GlyphIcon(const QString& word, const QColor& colour);

}  // namespace amplora::ui
