/*
 * Draws the same coloured tile with white bold text at 24, 32 and 48 pixels into one icon, so Qt
 * can choose the size nearest each use.
 */
#include "ui/glyph_icons.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace amplora::ui {

QIcon GlyphIcon(const QString& word, const QColor& colour) {
    QIcon icon;
    for (int size : {24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
        painter.fillPath(tile, colour);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setBold(true);
        // Shorter words get larger type: at 48 px, two letters are 22 px high, three are 18 px and
        // four or more are 14 px.
        font.setPixelSize(word.size() <= 2 ? size * 11 / 24
                                           : (word.size() == 3 ? size * 9 / 24 : size * 7 / 24));
        painter.setFont(font);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, word);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace amplora::ui
