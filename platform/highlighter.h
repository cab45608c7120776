// THighlighter: the syntax highlighter of one language slot. It owns a
// QScintilla lexer (set it on any editor with setLexer; the highlighter keeps
// ownership) and maps the attribute roles of the language settings onto that
// lexer's style numbers.
//
// A role covers every style number of its kind (a comment role covers line,
// block and documentation comments). Where a lexer has no style of its own
// for a kind, the role shares another role's styles: there the owning role's
// attribute is drawn, and a sharing role shows only while the owner has no
// colour and no style flag of its own.
#pragma once

#include <QColor>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "settings/laz_roles.h"

class QsciLexer;
class QsciScintilla;
class THlDecorator;

// True when an attribute asks for nothing: no colours, no style, no mask.
bool bBlankAttri(const TWDAttri &p_Attri);

// The style numbers of one role in one lexer.
struct THlRoleStyles {
  TAttriRole Role;
  std::vector<int> Owned;   // styles of this kind
  std::vector<int> Shared;  // another role's styles, used while that role is blank
};

class THighlighter {
 public:
  virtual ~THighlighter();
  THighlighter(const THighlighter &) = delete;
  THighlighter &operator=(const THighlighter &) = delete;

  // The lexer to set on an editor. Owned by this object.
  QsciLexer *lpLexer() const { return pvt_Lexer.get(); }
  // The slot code this highlighter was made for ("TEXT" for the general one).
  const std::string &saCode() const { return pvt_saCode; }

  // The roles of this language, in catalogue order (the options dialog's tree).
  std::vector<TAttriRole> Roles() const;
  bool bHasRole(TAttriRole p_Role) const;
  // Every style number a role paints: its own, then the ones it shares.
  std::vector<int> Styles(TAttriRole p_Role) const;
  // The role a style number belongs to, if any.
  std::optional<TAttriRole> RoleOfStyle(int p_i4Style) const;

  // The attribute last copied onto a role.
  const TWDAttri &Attri(TAttriRole p_Role) const;
  // Copies one attribute onto a role: background, foreground, frame colour
  // (clNone keeps the lexer's own colour), the four style flags, the mask.
  // Ignored for a role this language does not have.
  void SetAttri(TAttriRole p_Role, const TWDAttri &p_Attri);

  // Copies a language's settings: every attribute of this language's roles in
  // alphabetical order of their file keys, the highlighter's own switches
  // and word lists (general highlighter, SQL table names), and DefaultFilter.
  void ApplyLangOptions(const TWDLangOptions &p_Options);

  // The file-dialog filter of this language.
  const std::string &saDefaultFilter() const { return pvt_saDefaultFilter; }

  // Frame colour and strike-out have no Scintilla style of their own; they are
  // drawn with these two indicators over the visible text.
  static constexpr int i4IndFrame = 30;
  static constexpr int i4IndStrikeOut = 31;

 protected:
  THighlighter(std::string p_saCode, std::unique_ptr<QsciLexer> p_Lexer, std::vector<THlRoleStyles> p_Roles,
               std::string p_saDefaultFilter);

  // Lexers call this from setEditor, so decorations follow the editor.
  void pvt_EditorChanged(QsciScintilla *p_Editor);
  // The settings beyond the attributes (switches, word lists), after them.
  virtual void pvt_ApplyProperties(const TWDLangOptions &p_Options);

 private:
  struct TStyleOwners {
    int i4Style;
    int i4Owner = -1;          // index into pvt_Roles, -1 when only shared
    std::vector<int> Sharers;  // indexes into pvt_Roles, alphabetical
  };

  int pvt_i4RoleIndex(TAttriRole p_Role) const;
  const TWDAttri &pvt_Effective(const TStyleOwners &p_Owners) const;
  void pvt_PaintStyle(const TStyleOwners &p_Owners);
  void pvt_PaintAll();

  std::string pvt_saCode;
  std::unique_ptr<THlDecorator> pvt_Decorator;
  std::unique_ptr<QsciLexer> pvt_Lexer;
  std::vector<THlRoleStyles> pvt_Roles;
  std::vector<TWDAttri> pvt_Attri;    // by index into pvt_Roles
  std::vector<int> pvt_Alphabetical;  // indexes into pvt_Roles
  std::vector<TStyleOwners> pvt_Styles;
  std::string pvt_saDefaultFilter;
};
