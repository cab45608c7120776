// The tool bar's pictures: drawn where the desktop names no icon theme (Qt's
// bare "hicolor" fallback), each visible and unlike the others; a theme the
// desktop names still gives its own picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <vector>

#include "app/toolbar_icons.h"

namespace {

QImage Image16(const QIcon& p_Icon) {
  return p_Icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

int i4InkedPixels(const QImage& p_Image) {
  int i4 = 0;
  for (int y = 0; y < p_Image.height(); ++y)
    for (int x = 0; x < p_Image.width(); ++x) i4 += qAlpha(p_Image.pixel(x, y)) > 128 ? 1 : 0;
  return i4;
}

// Puts the theme back however a test ends.
class ToolbarIcons : public ::testing::Test {
protected:
  void TearDown() override {
    QIcon::setThemeSearchPaths(pvt_asPaths);
    QIcon::setThemeName(pvt_sTheme);
  }

private:
  QStringList pvt_asPaths = QIcon::themeSearchPaths();
  QString pvt_sTheme = QIcon::themeName();
};

TEST_F(ToolbarIcons, EveryPictureIsDrawnAndItsOwnWithoutAnIconTheme) {
  QIcon::setThemeName(QStringLiteral("hicolor"));
  std::vector<QImage> Seen;
  for (int i = 0; i < ToolbarImageCount; ++i) {
    SCOPED_TRACE(i);
    const QImage Image = Image16(ToolbarIcon(i));
    ASSERT_FALSE(Image.isNull());
    EXPECT_GE(i4InkedPixels(Image), 12) << "next to nothing drawn";
    for (std::size_t k = 0; k < Seen.size(); ++k) EXPECT_NE(Image, Seen[k]) << "same picture as " << k;
    Seen.push_back(Image);
  }
  EXPECT_TRUE(ToolbarIcon(-1).isNull());
  EXPECT_TRUE(ToolbarIcon(ToolbarImageCount).isNull());
}

TEST_F(ToolbarIcons, ANamedThemeGivesItsOwnPicture) {
  QTemporaryDir Home;
  ASSERT_TRUE(Home.isValid());
  const QDir Theme(Home.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(QDir().mkpath(Theme.filePath(QStringLiteral("16x16/actions"))));
  QFile Index(Theme.filePath(QStringLiteral("index.theme")));
  ASSERT_TRUE(Index.open(QIODevice::WriteOnly));
  Index.write("[Icon Theme]\nName=plain\nDirectories=16x16/actions\n\n"
              "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n");
  Index.close();
  QImage Red(16, 16, QImage::Format_ARGB32);
  Red.fill(QColor(255, 0, 0));
  ASSERT_TRUE(Red.save(Theme.filePath(QStringLiteral("16x16/actions/document-new.png"))));

  QIcon::setThemeSearchPaths({Home.path()});
  QIcon::setThemeName(QStringLiteral("plain"));
  EXPECT_EQ(Image16(ToolbarIcon(0)).pixel(8, 8), QColor(255, 0, 0).rgba());
  // A picture the theme lacks is still drawn.
  EXPECT_GE(i4InkedPixels(Image16(ToolbarIcon(1))), 12);
}

}  // namespace
