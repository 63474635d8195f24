#include "platform/net/UrlQuery.h"

#include <QUrl>
#include <QUrlQuery>

std::string AddUrlQueryItem(const std::string& address, const std::string& key,
                            const std::string& value) {
  QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) return {};
  QUrlQuery query(url);
  // Every character outside the unreserved set is encoded, "+" and "&"
  // too, so that the value arrives as it was.
  query.addQueryItem(QString::fromStdString(key),
                     QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(value))));
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded).toStdString();
}
