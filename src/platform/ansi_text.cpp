#include "platform/ansi_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <stdexcept>

namespace vantelle {

namespace {

// By name: QStringConverter::encodingForName("GBK") has no answer on this Qt build, while
// the name goes through to the system's codec library.
const char* const kAnsiCodec = "GBK";

} // namespace

std::string ToAnsi(const QString& text)
{
    QStringEncoder encoder(kAnsiCodec);
    if (!encoder.isValid())
        throw std::runtime_error("The GBK code page is not available");
    const QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString FromAnsi(std::string_view bytes)
{
    QStringDecoder decoder(kAnsiCodec);
    if (!decoder.isValid())
        throw std::runtime_error("The GBK code page is not available");
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

qsizetype AnsiLength(const QString& text)
{
    return static_cast<qsizetype>(ToAnsi(text).size());
}

} // namespace vantelle
