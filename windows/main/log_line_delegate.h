// SPDX-License-Identifier: GPL-3.0-or-later
// How the Battle Log draws a row: a row that continues a line set in by the hanging indent, and
// the rows of the replay's step marked by a tint of the selection's colour behind them and a bar
// at their left edge, which any palette shows.
//
// The rows' text is laid out once and kept: a step of the replay draws again every row in view,
// and laying out each row's text anew was most of what a step cost. A row on a plain background
// is kept drawn as well, as a picture of its text on that background in the window's own pixel
// format: drawn again, it is copied, not blended glyph by glyph, and its pixels are the ones the
// text drawn there would give. The pictures are strips of one sheet, drawn with the one painter
// the sheet keeps: a picture of its own would start a painter of its own, which cost more than
// the glyphs. The panel, the selection and the focus are the style's own.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <optional>
#include <utility>

class BattleLogModel;

class LogLineDelegate : public QStyledItemDelegate {
  public:
    LogLineDelegate(const BattleLogModel& model, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The width of the mark's bar, inside the item's own margin.
    static constexpr int kBar = 2;

    // Whether rows are drawn from kept pictures where they can be; on unless a test turns it off
    // to draw the same rows the other way.
    void keepPictures(bool keep);
    // The rows' pictures kept now.
    qsizetype keptPictures() const { return strips_.size(); }

    // What a row's kept picture is drawn from, besides the font and the row's text.
    struct Look {
        QRgb pen = 0;
        QRgb background = 0;
        int height = 0;
        qreal density = 1;
        QImage::Format format = QImage::Format_Invalid;
        bool operator==(const Look&) const = default;
    };

  private:
    struct PictureKey {
        QString text;
        Look look;
        bool operator==(const PictureKey&) const = default;
    };
    friend size_t qHash(const PictureKey& key, size_t seed);

    // A row's text laid out at `font`, from the rows laid out before where it is one of them.
    const QStaticText& laidOut(const QString& text, const QFont& font) const;
    // The colour behind a row's text where it is one plain colour: the list's own background,
    // tinted where the row is marked. None where the list's background is a pattern or clear.
    std::optional<QColor> plainBehind(const QStyleOptionViewItem& option, bool marked) const;
    // The strip of the sheet, in its pixels, with the row's text, `laid` out at `font`, drawn at
    // the row's height on `look`'s background, `top` below the strip's top; the sheet made anew
    // where it has another look or is too narrow for `rowWidth`.
    QRect picture(const QString& text, const QStaticText& laid, const QFont& font, const Look& look,
                  qreal top, int rowWidth) const;
    void forgetWhenFont(const QFont& font) const;
    void forgetPictures() const;

    const BattleLogModel& model_;
    // The rows in view and about as many again; emptied when full or the font changes.
    mutable QHash<QString, QStaticText> laidOut_;
    // A few screens of rows' pictures, up to kPictureBytes, a strip of the sheet each; emptied
    // when full or the font changes.
    mutable QImage sheet_;
    mutable QHash<PictureKey, int> strips_;
    mutable int stripsUsed_ = 0;
    mutable int sheetRowHeight_ = 0;
    mutable QFont font_;
    bool keepsPictures_ = true;
    // The last tint worked out: the list's background and the tint, and what they make.
    mutable std::optional<std::pair<QRgb, QRgb>> tintedFrom_;
    mutable QRgb tinted_ = 0;
};
