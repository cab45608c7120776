// Printing an editor's text onto pages: a printer, a PDF writer or any other
// paged device. Each page has a header (the document's name on the left,
// "Page n of m" on the right, a rule below) and the text with its line
// numbers, in the editor's highlighting or black on white. Long lines wrap
// at word boundaries. The editor is left as it was.
#pragma once

#include <cstdint>
#include <string>

class QPagedPaintDevice;
class QPrinter;
class TSourceEditor;

struct TPrintRequest {
  std::string saTitle;  // the header's name, as bytes of a path or caption
  bool bBlackOnWhite = false;
  // Only the lines the selection covers (whole lines, with their numbers).
  bool bSelectionOnly = false;
  // 1-based pages to put out, 0 for no bound; "of m" still counts them all.
  std::int32_t i4FromPage = 0;
  std::int32_t i4ToPage = 0;
  // Copies made here, for a device that cannot make them itself.
  std::int32_t i4Copies = 1;
  bool bCollate = true;         // copies as whole sets, else each page n times
  bool bLastPageFirst = false;  // the sheets in reverse order
};

// What the print dialog left in a printer: selection or page range, page
// order, and copies when the printer does not make them.
void ReadPrintChoices(const QPrinter& p_Printer, TPrintRequest& p_Request);

struct TPrintResult {
  bool bOk = false;
  std::int32_t i4Pages = 0;  // pages of the whole job, the "m" of the header
  std::string saError;       // why nothing or not everything was put out
};

TPrintResult PrintEditor(TSourceEditor& p_Editor, QPagedPaintDevice& p_Device, const TPrintRequest& p_Request);
