// Query items added to web addresses: the value percent-encoded, the
// address's own query kept, and addresses that are no URL refused.
#include "platform/net/UrlQuery.h"

#include <gtest/gtest.h>

TEST(UrlQueryTest, ValuesArePercentEncodedAndBadAddressesRefused) {
  EXPECT_EQ(AddUrlQueryItem("https://bugs.example.com/new", "ver_found_in", "7.1.2.3.1"),
            "https://bugs.example.com/new?ver_found_in=7.1.2.3.1");
  EXPECT_EQ(AddUrlQueryItem("https://bugs.example.com/new?p=1", "v", "7.1 beta&x=+"),
            "https://bugs.example.com/new?p=1&v=7.1%20beta%26x%3D%2B");
  EXPECT_EQ(AddUrlQueryItem("no address", "v", "1"), "");
  EXPECT_EQ(AddUrlQueryItem("", "v", "1"), "");
}
