/*
 * Maps attribute roles onto a QScintilla lexer's style numbers and repaints those styles whenever
 * attributes change. The constructor sorts roles by their file keys and builds one TStyleOwners
 * entry per style number, naming the role that owns it and the roles that share it. SetAttri and
 * ApplyLangOptions store attributes by role index, then repaint through pvt_PaintStyle, which
 * picks one effective attribute per style with pvt_Effective. Frame and strike-out colours go to
 * the THlDecorator, which is refreshed after each repaint and re-attached whenever the lexer
 * reports a new editor.
 */
#include "platform/highlighter.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cctype>
#include <map>

#include "foundation/u01g_ascii.h"

#include "platform/editor_colors.h"
#include "platform/highlighter_decor.h"
#include "platform/lexer_builtin.h"

namespace {

// Compares ASCII case-blind and stops at the first difference or at the end; a prefix sorts first
// because its terminating zero is less than any character ("Key" before "key2").
bool bLessNoCase(const char *p_saA, const char *p_saB) {
  for (;; ++p_saA, ++p_saB) {
    const int a = static_cast<unsigned char>(chLowerAscii(*p_saA));
    const int b = static_cast<unsigned char>(chLowerAscii(*p_saB));
    if (a != b || a == 0) return a < b;
  }
}

bool bBlankColor(std::int32_t p_i4Color) { return p_i4Color == clNone || p_i4Color == clDefault; }

bool bAnyStyle(const TWDStyle &p_Style) {
  return p_Style.Bold || p_Style.Italic || p_Style.StrikeOut || p_Style.Underline;
}

}  // namespace

bool bBlankAttri(const TWDAttri &p_Attri) {
  return bBlankColor(p_Attri.Background) && bBlankColor(p_Attri.Foreground) &&
         bBlankColor(p_Attri.FrameColor) && !bAnyStyle(p_Attri.Style) && !bAnyStyle(p_Attri.StyleMask);
}

THighlighter::THighlighter(std::string p_saCode, std::unique_ptr<QsciLexer> p_Lexer,
                           std::vector<THlRoleStyles> p_Roles, std::string p_saDefaultFilter)
    : pvt_saCode(std::move(p_saCode)),
      pvt_Decorator(std::make_unique<THlDecorator>(i4IndFrame, i4IndStrikeOut)),
      pvt_Lexer(std::move(p_Lexer)),
      pvt_Roles(std::move(p_Roles)),
      pvt_Attri(pvt_Roles.size()),
      pvt_saDefaultFilter(std::move(p_saDefaultFilter)) {
  // pvt_Alphabetical holds role indexes, not roles, so pvt_Roles keeps its catalogue order for
  // Roles().
  for (std::size_t i = 0; i < pvt_Roles.size(); ++i) pvt_Alphabetical.push_back(static_cast<int>(i));
  std::sort(pvt_Alphabetical.begin(), pvt_Alphabetical.end(), [this](int a, int b) {
    return bLessNoCase(AttriRole(pvt_Roles[a].Role).saKey, AttriRole(pvt_Roles[b].Role).saKey);
  });

  // A std::map keyed by style number leaves pvt_Styles sorted by style. If two roles own the same
  // style, the later role in pvt_Roles becomes its owner.
  std::map<int, TStyleOwners> owners;
  for (std::size_t i = 0; i < pvt_Roles.size(); ++i) {
    for (int s : pvt_Roles[i].Owned) {
      owners[s].i4Style = s;
      owners[s].i4Owner = static_cast<int>(i);
    }
  }
  // Sharers are added in alphabetical role order; pvt_Effective depends on that order.
  for (int i : pvt_Alphabetical) {
    for (int s : pvt_Roles[i].Shared) {
      owners[s].i4Style = s;
      owners[s].Sharers.push_back(i);
    }
  }
  for (auto &[s, o] : owners) pvt_Styles.push_back(o);

  if (auto *lpHook = dynamic_cast<THlLexerHook *>(pvt_Lexer.get())) {
    lpHook->OnEditorChanged = [this](QsciScintilla *p_Editor) { pvt_EditorChanged(p_Editor); };
  }
}

THighlighter::~THighlighter() {
  // The callback captures this, so it is cleared before the members, the lexer among them, are
  // destroyed.
  if (auto *lpHook = dynamic_cast<THlLexerHook *>(pvt_Lexer.get())) lpHook->OnEditorChanged = nullptr;
}

std::vector<TAttriRole> THighlighter::Roles() const {
  std::vector<TAttriRole> out;
  for (const auto &r : pvt_Roles) out.push_back(r.Role);
  return out;
}

int THighlighter::pvt_i4RoleIndex(TAttriRole p_Role) const {
  for (std::size_t i = 0; i < pvt_Roles.size(); ++i) {
    if (pvt_Roles[i].Role == p_Role) return static_cast<int>(i);
  }
  return -1;
}

bool THighlighter::bHasRole(TAttriRole p_Role) const { return pvt_i4RoleIndex(p_Role) >= 0; }

std::vector<int> THighlighter::Styles(TAttriRole p_Role) const {
  const int i = pvt_i4RoleIndex(p_Role);
  if (i < 0) return {};
  std::vector<int> out = pvt_Roles[i].Owned;
  out.insert(out.end(), pvt_Roles[i].Shared.begin(), pvt_Roles[i].Shared.end());
  return out;
}

std::optional<TAttriRole> THighlighter::RoleOfStyle(int p_i4Style) const {
  for (const auto &o : pvt_Styles) {
    if (o.i4Style != p_i4Style) continue;
    // An owner wins over sharers; with no owner, the alphabetically first sharer is reported.
    if (o.i4Owner >= 0) return pvt_Roles[o.i4Owner].Role;
    if (!o.Sharers.empty()) return pvt_Roles[o.Sharers.front()].Role;
  }
  return std::nullopt;
}

const TWDAttri &THighlighter::Attri(TAttriRole p_Role) const {
  // An unknown role gets one default-constructed attribute shared by all such calls.
  static const TWDAttri blank;
  const int i = pvt_i4RoleIndex(p_Role);
  return i < 0 ? blank : pvt_Attri[i];
}

void THighlighter::SetAttri(TAttriRole p_Role, const TWDAttri &p_Attri) {
  const int i = pvt_i4RoleIndex(p_Role);
  if (i < 0) return;
  pvt_Attri[i].bCopyFrom(p_Attri);
  for (const auto &o : pvt_Styles) {
    // Only styles this role owns or shares are repainted, because no other style's effective
    // attribute can change.
    const bool bMine = o.i4Owner == i || std::find(o.Sharers.begin(), o.Sharers.end(), i) != o.Sharers.end();
    if (bMine) pvt_PaintStyle(o);
  }
  pvt_Decorator->Refresh();
}

void THighlighter::ApplyLangOptions(const TWDLangOptions &p_Options) {
  // Copying in alphabetical key order means a later role's attribute wins where styles overlap.
  for (int i : pvt_Alphabetical) pvt_Attri[i].bCopyFrom(p_Options.*AttriRole(pvt_Roles[i].Role).lpAttri);
  pvt_ApplyProperties(p_Options);
  pvt_saDefaultFilter = p_Options.DefaultFilter;
  pvt_PaintAll();
}

void THighlighter::pvt_ApplyProperties(const TWDLangOptions &) {}

const TWDAttri &THighlighter::pvt_Effective(const TStyleOwners &p_Owners) const {
  // Every entry has an owner or at least one sharer, because the constructor creates one only for
  // a listed style. For example, with no owner and non-blank sharers "Comment" then "Space",
  // "Space" is drawn.
  if (p_Owners.i4Owner >= 0 && !bBlankAttri(pvt_Attri[p_Owners.i4Owner])) return pvt_Attri[p_Owners.i4Owner];
  // Sharers in alphabetical order, the later one winning as a later copy would.
  for (auto it = p_Owners.Sharers.rbegin(); it != p_Owners.Sharers.rend(); ++it) {
    if (!bBlankAttri(pvt_Attri[*it])) return pvt_Attri[*it];
  }
  // Every candidate is blank, so the blank owner, or else the first sharer, still gives the style
  // its defaults.
  if (p_Owners.i4Owner >= 0) return pvt_Attri[p_Owners.i4Owner];
  return pvt_Attri[p_Owners.Sharers.front()];
}

void THighlighter::pvt_PaintStyle(const TStyleOwners &p_Owners) {
  QsciLexer &lx = *pvt_Lexer;
  const int s = p_Owners.i4Style;
  const TWDAttri &a = pvt_Effective(p_Owners);
  const QPalette pal = lx.editor() != nullptr ? lx.editor()->palette() : QGuiApplication::palette();

  // No colour of its own: the lexer's colour for this style, where that is
  // plain black the text colour the editor gave the lexer, and the editor's
  // background (the editor hands both to the lexer as its defaults).
  QColor fore = lx.defaultColor(s);
  // Pure black counts as "no colour of its own" and falls back to the lexer's general default
  // colour.
  if (fore == QColor(Qt::black)) fore = lx.defaultColor();
  if (const auto c = ColorOf(a.Foreground, pal)) fore = *c;
  const QColor back = ColorOf(a.Background, pal).value_or(lx.defaultPaper());
  // Setters run only on a real change, so an unchanged style is not restyled.
  if (lx.color(s) != fore) lx.setColor(fore, s);
  if (lx.paper(s) != back) lx.setPaper(back, s);

  QFont f = lx.font(s);
  const QFont was = f;
  // The four flags are always written, so a cleared flag also removes that effect from the lexer's
  // font.
  f.setBold(a.Style.Bold);
  f.setItalic(a.Style.Italic);
  f.setUnderline(a.Style.Underline);
  f.setStrikeOut(a.Style.StrikeOut);
  if (f != was) lx.setFont(f, s);

  std::optional<QColor> strike;
  // Strike-out is drawn in the text's own foreground colour.
  if (a.Style.StrikeOut) strike = fore;
  pvt_Decorator->SetStyle(s, ColorOf(a.FrameColor, pal), strike);
}

void THighlighter::pvt_PaintAll() {
  for (const auto &o : pvt_Styles) pvt_PaintStyle(o);
  pvt_Decorator->Refresh();
}

void THighlighter::pvt_EditorChanged(QsciScintilla *p_Editor) { pvt_Decorator->Attach(p_Editor); }
