/*
 * Builds the HTML of the buildup page and of a sample's info page. Each sample gets a list entry
 * whose element ids carry its index. The embedded script posts that index with the page's session
 * to /page/import and clicks an element named in the autoclick query parameter once the page has
 * loaded.
 */
#include "Page.hpp"

namespace websim {

namespace {

// Escapes the characters that matter in element text and in double-quoted attributes, which is
// where every escaped value here is placed.
std::string html_escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::string stem(const SampleBuildup& sample) {
    // The file name up to its last dot. When there is no dot, rfind gives npos and the whole name
    // is kept.
    return sample.file_name.substr(0, sample.file_name.rfind('.'));
}

// The POST body is form-encoded, with the session percent-encoded. On success the status line
// shows a fixed message; on failure it shows the server's answer text.
const char* const page_script = R"(
function importBuildup(index) {
  const status = document.getElementById('status');
  fetch('/page/import', {
    method: 'POST',
    headers: {'Content-Type': 'application/x-www-form-urlencoded'},
    body: 'session=' + encodeURIComponent(pageSession) + '&buildup=' + index
  }).then(r => r.text().then(t => { status.textContent = r.ok ? 'Import an ArchiCAD gesendet' : t; }))
    .catch(e => { status.textContent = String(e); });
}
window.addEventListener('load', () => {
  const id = new URLSearchParams(location.search).get('autoclick');
  const element = id ? document.getElementById(id) : null;
  if (element) {
    element.click();
  }
});
)";

std::string sample_entry(std::size_t index, const SampleBuildup& sample) {
    // The index is both the suffix of the element ids and the buildup number the import button
    // posts, so entries must stay in the order of samples.
    const std::string n = std::to_string(index);
    std::string html;
    html.append("<li id=\"buildup-").append(n).append("\">").append(html_escaped(sample.name)).append("\n");
    html.append("  <button id=\"import-").append(n).append("\" type=\"button\" onclick=\"importBuildup(");
    html.append(n).append(")\">In ArchiCAD importieren</button>\n");
    html.append("  <a id=\"export-").append(n).append("\" href=\"").append(html_escaped(export_path(sample)));
    html.append("\">Exportieren</a>\n");
    html.append("  <a id=\"info-").append(n).append("\" href=\"/info/").append(html_escaped(stem(sample)));
    html.append("\" target=\"_blank\">Produktinformation</a>\n</li>\n");
    return html;
}

} // namespace

std::string export_path(const SampleBuildup& sample) {
    // The sample's file name is appended to the fixed download path as it stands.
    return "/download/ExportRevitFile/" + sample.file_name;
}

std::string buildup_page(const std::string& session, const std::vector<SampleBuildup>& samples) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Kavrel-Uston Bauteile</title>\n</head>\n<body>\n<h1>Kavrel-Uston Bauteile</h1>\n"
        "<p id=\"status\" role=\"status\"></p>\n<ul>\n";
    for (std::size_t i = 0; i < samples.size(); ++i) {
        html += sample_entry(i, samples[i]);
    }
    // The session is written into the script as a string literal before page_script, which reads
    // it as pageSession.
    html.append("</ul>\n<script>\nconst pageSession = \"").append(session).append("\";");
    html.append(page_script).append("</script>\n</body>\n</html>\n");
    return html;
}

std::string info_page(const SampleBuildup& sample) {
    return "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           html_escaped(sample.name) + "</title>\n</head>\n<body>\n<h1>" + html_escaped(sample.name) +
           "</h1>\n<pre>" + html_escaped(sample.text) + "</pre>\n</body>\n</html>\n";
}

} // namespace websim
