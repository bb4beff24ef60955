// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: renders a drawing of the project (SVG, or any image Qt reads, such as XPM) to a PNG
// of a given size, or to bare RGB or RGBA rows (OUT ending in .rgb or .rgba), so the program and
// its package carry ready pictures and need no SVG support, nor an image decoder, at run time.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 5 && argc != 6) {
        std::fputs("usage: render_svg IN OUT.png|OUT.rgb|OUT.rgba WIDTH HEIGHT [opaque]\n", stderr);
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QSize size(QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt());
    if (!input.endsWith(QStringLiteral(".svg"))) {
        // An image that is not a drawing keeps its pixels: an icon of its own size is copied.
        const QImage source(input);
        if (source.isNull() || source.size() != size) {
            std::fprintf(stderr, "render_svg: %s is not a %dx%d image\n", argv[1], size.width(),
                         size.height());
            return 1;
        }
        return source.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
    }
    QSvgRenderer renderer(input);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_svg: cannot read %s\n", argv[1]);
        return 1;
    }
    // A picture that covers its whole area is kept opaque, as an image without alpha paints
    // faster; an icon keeps its transparent background.
    const bool opaque = argc == 6 && QByteArray(argv[5]) == "opaque";
    QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    const QString output = QString::fromLocal8Bit(argv[2]);
    // Bare 8-bit rows, red, green, blue (and alpha, for the window icons): the program shows
    // them without an image decoder.
    const bool rgba = output.endsWith(QStringLiteral(".rgba"));
    if (rgba || output.endsWith(QStringLiteral(".rgb"))) {
        const QImage rows =
            image.convertToFormat(rgba ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        QFile file(output);
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "render_svg: cannot write %s\n", argv[2]);
            return 1;
        }
        for (int y = 0; y < rows.height(); ++y) {
            file.write(reinterpret_cast<const char*>(rows.constScanLine(y)),
                       static_cast<qint64>(rows.width()) * (rgba ? 4 : 3));
        }
        return 0;
    }
    if (!image.save(output, "PNG")) {
        std::fprintf(stderr, "render_svg: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
