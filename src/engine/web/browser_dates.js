// Date texts through Intl for the browser build (browser_date_text.cpp calls these). Both forms
// name the wall time as given: they are formatted in UTC, so no time zone moves them.
(() => {
  const forms = [
    {weekday: 'long', day: '2-digit', month: 'long', year: 'numeric', timeZone: 'UTC'},
    {weekday: 'short', month: 'short', day: '2-digit', year: 'numeric', hour: '2-digit',
     minute: '2-digit', second: '2-digit', hourCycle: 'h23', timeZone: 'UTC'}
  ];
  const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  const names = (format, type, count, dateOf) => {
    const list = [];
    for (let i = 0; i < count; ++i)
      list.push(format.formatToParts(dateOf(i)).find((p) => p.type === type).value);
    return list;
  };
  Module.ringfallDates = {
    locale: undefined,
    format(form, fields) {
      // fields: year, month, day, hour, minute, second
      const date = new Date(Date.UTC(2000, 0, 1, fields[3], fields[4], fields[5]));
      date.setUTCFullYear(fields[0], fields[1] - 1, fields[2]);
      return new Intl.DateTimeFormat(this.locale, forms[form]).format(date);
    },
    parse(form, text) {
      const format = new Intl.DateTimeFormat(this.locale, forms[form]);
      const months = names(format, 'month', 12, (i) => new Date(Date.UTC(2001, i, 15)));
      const weekdays = names(format, 'weekday', 7, (i) => new Date(Date.UTC(2001, 0, 7 + i)));
      const order = [];
      let pattern = '';
      for (const part of format.formatToParts(new Date(Date.UTC(2001, 0, 15, 13, 4, 5)))) {
        if (part.type === 'literal') {
          pattern += escape(part.value).replace(/\s+/g, '\\s+');
          continue;
        }
        order.push(part.type);
        if (part.type === 'weekday') pattern += '(' + weekdays.map(escape).join('|') + ')';
        else if (part.type === 'month' && !/^\d+$/.test(part.value))
          pattern += '(' + months.map(escape).join('|') + ')';
        else pattern += '(\\d+)';
      }
      const match = new RegExp('^\\s*' + pattern + '\\s*$').exec(text);
      if (!match) return null;
      const got = {year: 0, month: 0, day: 0, hour: 0, minute: 0, second: 0};
      order.forEach((type, i) => {
        const value = match[i + 1];
        if (type === 'month') got.month = /^\d+$/.test(value) ? +value : months.indexOf(value) + 1;
        else if (type in got) got[type] = +value;
      });
      const fields = [got.year, got.month, got.day, got.hour, got.minute, got.second];
      // Only a real date writes back to the very same text (day 31 of April does not).
      return this.format(form, fields).replace(/\s+/g, ' ') === text.trim().replace(/\s+/g, ' ')
          ? fields : null;
    }
  };
})();
