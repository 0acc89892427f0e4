// The program takes its window icon from this resource.
#include <gtest/gtest.h>

#include <QImage>

TEST(IconResource, LoadsAsAnOpaque100By150Image)
{
    const QImage icon(QStringLiteral(":/assets/icon.bmp"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(100, 150));
    EXPECT_FALSE(icon.hasAlphaChannel());
}
