// rasterise_icon SVG SIZE PNG: draws the application icon's SVG file at
// SIZE x SIZE pixels and writes it as a PNG. It understands the few elements
// the icon is drawn with (svg with a viewBox, defs, linearGradient in user
// space with its stops, rect, circle; fill and stroke as colours, "none" or
// url(#gradient)) and refuses anything else, so that an icon edited beyond
// them fails the build instead of giving PNGs that differ from the SVG.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>

#include <QColor>
#include <QFile>
#include <QGradientStops>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const QXmlStreamReader& xml, const QString& what) {
    throw Failure(QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(what).toStdString());
}

// The attributes of the current element, each one read at most once; Finish()
// refuses the element when an attribute was left unread.
class Attributes {
public:
    explicit Attributes(const QXmlStreamReader& xml) : xml_(xml) {
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            if (a.qualifiedName().startsWith(QStringLiteral("xmlns"))) continue;
            values_[a.qualifiedName().toString()] = a.value().toString();
        }
    }

    std::optional<QString> Text(const QString& name) {
        auto it = values_.find(name);
        if (it == values_.end()) return std::nullopt;
        QString value = it->second;
        values_.erase(it);
        return value;
    }

    double Number(const QString& name, double fallback) {
        const std::optional<QString> text = Text(name);
        if (!text) return fallback;
        bool ok = false;
        const double value = text->toDouble(&ok);
        if (!ok) Fail(xml_, QStringLiteral("%1=\"%2\" is not a plain number").arg(name, *text));
        return value;
    }

    // A number that may be written as a percentage, as stop offsets are.
    double Fraction(const QString& name) {
        std::optional<QString> text = Text(name);
        if (!text) return 0;
        double scale = 1;
        if (text->endsWith(QLatin1Char('%'))) {
            text->chop(1);
            scale = 0.01;
        }
        bool ok = false;
        const double value = text->toDouble(&ok);
        if (!ok) Fail(xml_, QStringLiteral("%1=\"%2\" is not a number").arg(name, *text));
        return value * scale;
    }

    void Finish() const {
        if (!values_.empty()) {
            Fail(xml_, QStringLiteral("unsupported attribute %1 on <%2>")
                           .arg(values_.begin()->first, xml_.name().toString()));
        }
    }

private:
    const QXmlStreamReader& xml_;
    std::map<QString, QString> values_;
};

struct Canvas {
    QImage image;
    QPainter painter;
    std::map<QString, QLinearGradient> gradients;
};

QColor ColourOf(const QXmlStreamReader& xml, const QString& text) {
    const QColor colour = QColor::fromString(text);
    if (!colour.isValid()) Fail(xml, QStringLiteral("unsupported colour \"%1\"").arg(text));
    return colour;
}

// A fill or stroke value: a colour, "none" (no brush) or url(#id) of a
// gradient defined earlier in the file.
QBrush PaintOf(const QXmlStreamReader& xml, const Canvas& canvas, const QString& text) {
    if (text == QStringLiteral("none")) return Qt::NoBrush;
    if (text.startsWith(QStringLiteral("url(#")) && text.endsWith(QLatin1Char(')'))) {
        const QString id = text.mid(5, text.size() - 6);
        auto it = canvas.gradients.find(id);
        if (it == canvas.gradients.end())
            Fail(xml, QStringLiteral("no gradient \"%1\" before its use").arg(id));
        return QBrush(it->second);
    }
    return ColourOf(xml, text);
}

// Sets the painter's brush and pen from the fill, stroke and stroke-width
// attributes, with SVG's defaults: black fill, no stroke, width 1.
void TakePaint(const QXmlStreamReader& xml, Canvas& canvas, Attributes& attributes) {
    const QString fill = attributes.Text(QStringLiteral("fill")).value_or(QStringLiteral("black"));
    const QString stroke =
        attributes.Text(QStringLiteral("stroke")).value_or(QStringLiteral("none"));
    const double width = attributes.Number(QStringLiteral("stroke-width"), 1);
    canvas.painter.setBrush(PaintOf(xml, canvas, fill));
    const QBrush strokeBrush = PaintOf(xml, canvas, stroke);
    if (strokeBrush.style() == Qt::NoBrush) {
        canvas.painter.setPen(Qt::NoPen);
    } else {
        canvas.painter.setPen(QPen(strokeBrush, width));
    }
}

// Reads <linearGradient> up to its end tag and records it under its id.
void ReadGradient(QXmlStreamReader& xml, Canvas& canvas) {
    Attributes attributes(xml);
    const std::optional<QString> id = attributes.Text(QStringLiteral("id"));
    if (!id) Fail(xml, QStringLiteral("<linearGradient> without an id"));
    if (attributes.Text(QStringLiteral("gradientUnits")) != QStringLiteral("userSpaceOnUse")) {
        Fail(xml, QStringLiteral("a gradient needs gradientUnits=\"userSpaceOnUse\""));
    }
    QLinearGradient gradient(
        attributes.Number(QStringLiteral("x1"), 0), attributes.Number(QStringLiteral("y1"), 0),
        attributes.Number(QStringLiteral("x2"), 0), attributes.Number(QStringLiteral("y2"), 0));
    attributes.Finish();
    QGradientStops stops;
    while (xml.readNextStartElement()) {
        if (xml.name() != QStringLiteral("stop"))
            Fail(xml, QStringLiteral("unsupported element <%1> in a gradient").arg(xml.name()));
        Attributes stop(xml);
        const double offset = stop.Fraction(QStringLiteral("offset"));
        QColor colour = ColourOf(
            xml, stop.Text(QStringLiteral("stop-color")).value_or(QStringLiteral("black")));
        colour.setAlphaF(static_cast<float>(stop.Number(QStringLiteral("stop-opacity"), 1)));
        stop.Finish();
        stops.append({offset, colour});
        xml.skipCurrentElement();
    }
    gradient.setStops(stops);
    canvas.gradients[*id] = gradient;
}

void DrawRect(QXmlStreamReader& xml, Canvas& canvas) {
    Attributes attributes(xml);
    const QRectF rect(attributes.Number(QStringLiteral("x"), 0),
                      attributes.Number(QStringLiteral("y"), 0),
                      attributes.Number(QStringLiteral("width"), 0),
                      attributes.Number(QStringLiteral("height"), 0));
    // An absent ry takes rx and an absent rx takes ry; both are at most half
    // the side they round.
    double rx = attributes.Number(QStringLiteral("rx"), -1);
    double ry = attributes.Number(QStringLiteral("ry"), -1);
    if (rx < 0) rx = ry;
    if (ry < 0) ry = rx;
    rx = std::min(rx, rect.width() / 2);
    ry = std::min(ry, rect.height() / 2);
    TakePaint(xml, canvas, attributes);
    attributes.Finish();
    if (rx > 0 && ry > 0) {
        canvas.painter.drawRoundedRect(rect, rx, ry);
    } else {
        canvas.painter.drawRect(rect);
    }
    xml.skipCurrentElement();
}

void DrawCircle(QXmlStreamReader& xml, Canvas& canvas) {
    Attributes attributes(xml);
    const QPointF centre(attributes.Number(QStringLiteral("cx"), 0),
                         attributes.Number(QStringLiteral("cy"), 0));
    const double r = attributes.Number(QStringLiteral("r"), 0);
    TakePaint(xml, canvas, attributes);
    attributes.Finish();
    canvas.painter.drawEllipse(centre, r, r);
    xml.skipCurrentElement();
}

// Draws the children of the current element (the root or <defs>).
void DrawChildren(QXmlStreamReader& xml, Canvas& canvas) {
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == QStringLiteral("defs")) {
            Attributes(xml).Finish();
            DrawChildren(xml, canvas);
        } else if (name == QStringLiteral("linearGradient")) {
            ReadGradient(xml, canvas);
        } else if (name == QStringLiteral("rect")) {
            DrawRect(xml, canvas);
        } else if (name == QStringLiteral("circle")) {
            DrawCircle(xml, canvas);
        } else {
            Fail(xml, QStringLiteral("unsupported element <%1>").arg(name));
        }
    }
}

QImage Rasterise(const QByteArray& svg, int size) {
    QXmlStreamReader xml(svg);
    if (!xml.readNextStartElement() || xml.name() != QStringLiteral("svg")) {
        Fail(xml, QStringLiteral("the file is not an SVG image"));
    }
    Attributes attributes(xml);
    const QStringList box =
        attributes.Text(QStringLiteral("viewBox"))
            .value_or(QString())
            .split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    attributes.Text(QStringLiteral("width"));  // the viewBox alone sets the scale
    attributes.Text(QStringLiteral("height"));
    attributes.Finish();
    if (box.size() != 4 || box[2].toDouble() <= 0 || box[3].toDouble() <= 0) {
        Fail(xml, QStringLiteral("the image needs a viewBox of four numbers"));
    }

    Canvas canvas{QImage(size, size, QImage::Format_ARGB32_Premultiplied), {}, {}};
    canvas.image.fill(Qt::transparent);
    canvas.painter.begin(&canvas.image);
    canvas.painter.setRenderHint(QPainter::Antialiasing);
    canvas.painter.scale(size / box[2].toDouble(), size / box[3].toDouble());
    canvas.painter.translate(-box[0].toDouble(), -box[1].toDouble());
    DrawChildren(xml, canvas);
    if (xml.hasError()) Fail(xml, xml.errorString());
    canvas.painter.end();
    return canvas.image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: rasterise_icon SVG SIZE PNG\n", stderr);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size <= 0 || size > 4096) {
        std::fprintf(stderr, "rasterise_icon: bad size %s\n", argv[2]);
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "rasterise_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    try {
        const QImage image = Rasterise(input.readAll(), size);
        if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
            std::fprintf(stderr, "rasterise_icon: cannot write %s\n", argv[3]);
            return 1;
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "rasterise_icon: %s: %s\n", argv[1], failure.what());
        return 1;
    }
    return 0;
}
