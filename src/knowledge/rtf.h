// Element descriptions are rich text in RTF 1.x. This reads RTF as common word
// processors write it into a QTextDocument and writes a QTextDocument back as compact,
// standard RTF (7-bit: 8-bit characters as \'hh in their font's code page, anything
// the code page lacks as \uN).
//
// Read: groups, the font table (\fcharset / \cpg decide how \'hh bytes decode), the
// colour table, \b \i \ul \ulnone \strike \v \fs \cf \f \plain \pard \ql \qc \qr \qj
// \highlight \cb \chcbpat (the text's background) \par \line \tab \uN with its \ucN
// fallback (a lone surrogate or a value that is no character reads as U+FFFD), the usual
// special characters, ignorable destinations {\*...}, pictures, objects, headers,
// footnotes and style sheets (skipped) and unknown control words (skipped). Written: the
// same features, every run with its own \f, the background as \highlight.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTextFormat>

class QTextDocument;

// The Windows charset of a run's font, kept as an int property on QTextCharFormat. The
// reader sets it on every run; the writer prefers it when the run's text fits it.
constexpr int rtfcharsetproperty = QTextFormat::UserProperty + 0x4C58;

// True when the bytes start (after blanks) like an RTF document.
bool isrtf(const QByteArray& bytes);

// Replaces the content of doc with the RTF document, in one edit block, and clears the
// document's undo stack: undo never takes back the loading. Bytes that are not RTF are
// shown as plain text (UTF-8 when they are valid UTF-8, otherwise windows-1252) and false
// is returned. Damaged RTF (truncated, unbalanced braces) is read as far as it goes.
// The document's default font is left alone.
bool rtftodocument(const QByteArray& rtf, QTextDocument& doc);

// The document as RTF. Runs without an explicit face or size take the document's
// default font.
QByteArray documenttortf(const QTextDocument& doc);

// The text of a description without its formatting: paragraphs and line breaks as "\n",
// non-breaking spaces as blanks. Non-RTF input is decoded as rtftodocument does.
QString rtftoplaintext(const QByteArray& rtf);
