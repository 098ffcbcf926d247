#!/usr/bin/perl
# Writes synthetic web pages for bench/compare.sh: GB2312-declared pages with tags, hyphenated
# attributes and Chinese text, so the scans meet the bytes they meet on real sites.
#
#   make_pages.pl tree DIR PAGES    a tree of PAGES pages of about 20 KB: 2 in 5 without colours
#                                   (they get the block), 2 in 5 with colours (overwritten),
#                                   1 in 5 without </HEAD> (left alone)
#   make_pages.pl big FILE MIB KIND one page of MIB MiB; KIND "colours" puts the seven colours in
#                                   a style attribute at its very end (every scan runs to the
#                                   end), "plain" has none
use strict;
use warnings;
use File::Path qw(make_path);

my $seed = 20030517;
sub rnd { my ($n) = @_; $seed = ($seed * 1103515245 + 12345) % 2147483648; return int($seed / 65536) % $n; }

my @words = ('scroll', 'colour', 'page', 'table', 'news', 'forum', 'index', 'menu', 'link', 'style',
             'about', 'download', 'archive', 'photo', 'guest-book', 'e-mail', 'top-10', 'home');
my @zh = ("\xD6\xD0\xCE\xC4", "\xCD\xF8\xD2\xB3", "\xB9\xF6\xB6\xAF\xCC\xF5", "\xD1\xD5\xC9\xAB",
          "\xC2\xDB\xCC\xB3", "\xCA\xD7\xD2\xB3", "\xCF\xC2\xD4\xD8", "\xC1\xAA\xCF\xB5\xCE\xD2\xC3\xC7");

# A pool of paragraphs that the pages are cut from.
my @paragraphs;
for my $p (0 .. 63) {
    my $text = '';
    while (length($text) < 300 + rnd(400)) {
        my $r = rnd(10);
        if ($r < 4) {
            $text .= $zh[rnd(scalar @zh)] . $zh[rnd(scalar @zh)] . "\xA3\xAC";
        } elsif ($r < 7) {
            $text .= $words[rnd(scalar @words)] . ' ' . $words[rnd(scalar @words)] . ' ';
        } elsif ($r < 9) {
            my $w = $words[rnd(scalar @words)];
            $text .= "<a href=\"http://www.example.com/$w-" . (2000 + rnd(6)) . "-" . rnd(12) . ".htm\">$w</a> ";
        } else {
            $text .= "<font face=\"\xCB\xCE\xCC\xE5\" color=\"#" . sprintf('%06X', rnd(16777216)) . "\">"
                . $zh[rnd(scalar @zh)] . "</font>";
        }
    }
    push @paragraphs, "<p style=\"margin-top: 4px; line-height: 150%; text-indent: 2em\">$text</p>\r\n";
}

my $colours = "scrollbar-face-color: #6699CC; scrollbar-highlight-color: #FFFFFF; "
    . "scrollbar-3dlight-color: #99CCFF; scrollbar-darkshadow-color: #000033; "
    . "scrollbar-shadow-color: #336699; scrollbar-arrow-color: #FFFFFF; scrollbar-track-color: #E0E8F0;";

sub head {
    my ($title, $withColours) = @_;
    my $css = "body { font-family: \"\xCB\xCE\xCC\xE5\"; font-size: 12px; margin-top: 0px; }\r\n"
        . "a:hover { text-decoration: underline; background-color: #EEEEEE; }\r\n";
    $css .= "body { $colours }\r\n" if $withColours;
    return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
        . "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
        . "<title>$title</title>\r\n<style type=\"text/css\">\r\n$css</style>\r\n";
}

sub body {
    my ($fh, $bytes) = @_;
    print $fh "<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n";
    my $written = 0;
    while ($written < $bytes) {
        my $p = $paragraphs[rnd(scalar @paragraphs)];
        print $fh $p;
        $written += length($p);
    }
}

sub writePage {
    my ($path, $kind, $bytes) = @_;
    open(my $fh, '>:raw', $path) or die "$path: $!";
    my $title = $zh[rnd(scalar @zh)] . ' ' . $words[rnd(scalar @words)];
    if ($kind eq 'nohead') {
        # A fragment included by other pages: no head of its own.
        print $fh "<!-- fragment: $title -->\r\n";
    } else {
        print $fh head($title, $kind eq 'replace'), "</head>\r\n";
    }
    body($fh, $bytes);
    print $fh "</body>\r\n</html>\r\n";
    close($fh) or die "$path: $!";
}

my $mode = shift // '';
if ($mode eq 'tree') {
    my ($dir, $pages) = @ARGV;
    my @kinds = ('insert', 'insert', 'replace', 'replace', 'nohead');
    for my $i (0 .. $pages - 1) {
        # 100 pages to a folder: 60 in it, 40 in a sub-folder of it.
        my $folder = sprintf('%s/site%02d', $dir, int($i / 100));
        $folder .= '/archive' if $i % 100 >= 60;
        make_path($folder);
        my $name = sprintf('%s/page%05d.%s', $folder, $i, $i % 3 == 0 ? 'html' : 'htm');
        writePage($name, $kinds[$i % 5], 19000 + rnd(3000));
    }
} elsif ($mode eq 'big') {
    my ($file, $mib, $kind) = @ARGV;
    open(my $fh, '>:raw', $file) or die "$file: $!";
    print $fh head('big', 0), "</head>\r\n";
    body($fh, $mib * 1048576 - 4096);
    print $fh "<div style=\"$colours\">end</div>\r\n" if $kind eq 'colours';
    print $fh "</body>\r\n</html>\r\n";
    close($fh) or die "$file: $!";
} else {
    die "usage: make_pages.pl tree DIR PAGES | big FILE MIB colours|plain\n";
}
