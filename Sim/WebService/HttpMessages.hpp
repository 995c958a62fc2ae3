#pragma once

#include <boost/beast/http.hpp>

#include <string>

namespace websim {

using Request = boost::beast::http::request<boost::beast::http::string_body>;
using Response = boost::beast::http::response<boost::beast::http::string_body>;

// A response to the request with this status, content type and body.
Response make_response(const Request& request, boost::beast::http::status status,
                       const std::string& content_type, std::string body);

// The request target's path, without the query.
std::string path_of(const Request& request);

// The value of a parameter of a query or form body ("a=1&b=2"), percent-decoded; false when absent.
bool parameter(const std::string& query, const std::string& name, std::string& value);

} // namespace websim
