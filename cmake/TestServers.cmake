# The folders of the private CUPS scheduler and PostgreSQL server of the
# tests when IMPAGINEX_TEST_CUPS and IMPAGINEX_TEST_PG do not name them: one
# pair per checkout, named after a hash of its path, so that two checkouts
# can run their tests at the same time. .ci/test-folders gives the scripts
# that start the servers the same names (a test checks that they agree).
file(REAL_PATH "${CMAKE_SOURCE_DIR}" impaginex_checkout)
string(SHA256 impaginex_checkout_tag "${impaginex_checkout}")
string(SUBSTRING "${impaginex_checkout_tag}" 0 12 impaginex_checkout_tag)
set(IMPAGINEX_TEST_CUPS_DEFAULT "/tmp/impaginex-${impaginex_checkout_tag}-cups")
set(IMPAGINEX_TEST_PG_DEFAULT "/tmp/impaginex-${impaginex_checkout_tag}-pg")
